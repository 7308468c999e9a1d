/*
 * Holds a fixed list of Bible verses in Portuguese and hands out one of them at random. The list
 * is built once, on the first call that needs it, and stays unchanged in memory for the rest of
 * the run. The random pick goes through the same accessor as a caller who wants the whole list, so
 * both see the same objects and neither copies any text. Nothing is read from disk or from
 * settings: changing the verses means editing the table here.
 */
#include "core/constants/bible_verses.h"

#include <QRandomGenerator>

namespace paginor {

// The list lives inside the function rather than at namespace scope, so it is ready whenever it is
// first asked for, even from another static object's constructor. The language guarantees that the
// first call builds it exactly once: if two threads arrive together, one fills the list while the
// other waits. After that the list is only read, so callers need no lock.
const std::vector<BibleVerse> &BibleVerses::all()
{
    // In each row the verse comes first and its reference second. Both are strings, so swapping
    // them compiles and would only show up on screen. Long verses are split into adjacent literals
    // that the compiler joins with nothing in between, so the space at the end of a piece has to
    // stay: without it "não se " and "cansam" would run together. Rows are grouped by book for
    // easier reading; their order has no effect on the draw. A new verse can go in any row, since
    // no index or count is kept elsewhere.
    static const std::vector<BibleVerse> verses = {
        {QStringLiteral("O Senhor é o meu pastor, e nada me faltará."), QStringLiteral("Salmos 23:1")},
        {QStringLiteral("Ele me faz descansar em pastos verdejantes e me conduz a águas tranquilas."),
         QStringLiteral("Salmos 23:2")},
        {QStringLiteral("Ele renova as minhas forças e me guia por caminhos retos, por amor do seu nome."),
         QStringLiteral("Salmos 23:3")},
        {QStringLiteral(
             "O Senhor é a minha luz e a minha salvação; de quem terei medo? O Senhor é a fortaleza da minha vida."),
         QStringLiteral("Salmos 27:1")},
        {QStringLiteral("Espere no Senhor; seja forte e tenha coragem no coração. Espere no Senhor!"),
         QStringLiteral("Salmos 27:14")},
        {QStringLiteral("Feliz aquele cuja culpa foi perdoada e cujo pecado foi coberto."),
         QStringLiteral("Salmos 32:1")},
        {QStringLiteral("Provem e vejam como o Senhor é bom; feliz quem nele se refugia."),
         QStringLiteral("Salmos 34:8")},
        {QStringLiteral("Tenha no Senhor a sua alegria, e ele atenderá aos desejos do seu coração."),
         QStringLiteral("Salmos 37:4")},
        {QStringLiteral("Entregue ao Senhor o seu caminho, confie nele, e ele agirá."), QStringLiteral("Salmos 37:5")},
        {QStringLiteral("Como a corça anseia pelas águas correntes, assim a minha alma anseia por ti, ó Deus."),
         QStringLiteral("Salmos 42:1")},
        {QStringLiteral("Deus é o nosso refúgio e a nossa força, socorro sempre presente na angústia."),
         QStringLiteral("Salmos 46:1")},
        {QStringLiteral("Cria em mim, ó Deus, um coração puro e renova dentro de mim um espírito firme."),
         QStringLiteral("Salmos 51:10")},
        {QStringLiteral("Entregue ao Senhor o seu fardo, e ele o sustentará; jamais deixará que o justo caia."),
         QStringLiteral("Salmos 55:22")},
        {QStringLiteral("Somente em Deus a minha alma descansa; dele vem a minha salvação."),
         QStringLiteral("Salmos 62:1")},
        {QStringLiteral("Ó Deus, tu és o meu Deus; eu te busco de todo o coração. A minha alma tem sede de ti."),
         QStringLiteral("Salmos 63:1")},
        {QStringLiteral("Como são amáveis as tuas moradas, ó Senhor dos Exércitos!"), QStringLiteral("Salmos 84:1")},
        {QStringLiteral("Mil anos, aos teus olhos, são como o dia de ontem que passou, como uma vigília da noite."),
         QStringLiteral("Salmos 90:4")},
        {QStringLiteral("Quem habita no abrigo do Altíssimo descansa à sombra do Todo-Poderoso."),
         QStringLiteral("Salmos 91:1")},
        {QStringLiteral("Como é bom dar graças ao Senhor e cantar louvores ao teu nome, ó Altíssimo!"),
         QStringLiteral("Salmos 92:1")},
        {QStringLiteral("Bendiga ao Senhor, ó minha alma; tudo o que há em mim bendiga o seu santo nome."),
         QStringLiteral("Salmos 103:1")},
        {QStringLiteral("A tua palavra é lâmpada para os meus pés e luz para o meu caminho."),
         QStringLiteral("Salmos 119:105")},
        {QStringLiteral("Alegrei-me quando me disseram: Vamos à casa do Senhor!"), QStringLiteral("Salmos 122:1")},
        {QStringLiteral("Se o Senhor não edificar a casa, em vão trabalham os que a constroem."),
         QStringLiteral("Salmos 127:1")},
        {QStringLiteral("Das profundezas eu clamo a ti, Senhor."), QStringLiteral("Salmos 130:1")},
        {QStringLiteral("Como é bom e agradável quando os irmãos vivem em união!"), QStringLiteral("Salmos 133:1")},

        {QStringLiteral("Confie no Senhor de todo o coração e não se apoie no seu próprio entendimento."),
         QStringLiteral("Provérbios 3:5")},
        {QStringLiteral("Reconheça o Senhor em todos os seus caminhos, e ele endireitará as suas veredas."),
         QStringLiteral("Provérbios 3:6")},
        {QStringLiteral("O temor do Senhor é o princípio da sabedoria, e conhecer o Santo é entendimento."),
         QStringLiteral("Provérbios 9:10")},
        {QStringLiteral("O homem bom alcança o favor do Senhor, mas o Senhor condena quem trama o mal."),
         QStringLiteral("Provérbios 12:2")},
        {QStringLiteral("Há caminho que ao homem parece certo, mas no fim conduz à morte."),
         QStringLiteral("Provérbios 14:12")},
        {QStringLiteral("A resposta branda desvia a ira, mas a palavra dura desperta a raiva."),
         QStringLiteral("Provérbios 15:1")},
        {QStringLiteral("O coração do homem planeja o seu caminho, mas é o Senhor quem dirige os seus passos."),
         QStringLiteral("Provérbios 16:9")},
        {QStringLiteral("O nome do Senhor é uma torre forte; o justo corre para ela e fica em segurança."),
         QStringLiteral("Provérbios 18:10")},

        {QStringLiteral("Os que esperam no Senhor renovam as suas forças; sobem com asas como águias, correm e não se "
                        "cansam, caminham e não se fatigam."),
         QStringLiteral("Isaías 40:31")},
        {QStringLiteral("Não tema, pois estou com você; não se assuste, pois sou o seu Deus. Eu o fortaleço, o ajudo e "
                        "o sustento com a minha mão direita vitoriosa."),
         QStringLiteral("Isaías 41:10")},
        {QStringLiteral("Pois eu, o Senhor, o seu Deus, seguro a sua mão direita e lhe digo: Não tema, eu o ajudarei."),
         QStringLiteral("Isaías 41:13")},
        {QStringLiteral("Vejam, estou fazendo uma coisa nova, que já está surgindo! Abrirei um caminho no deserto e "
                        "rios no ermo."),
         QStringLiteral("Isaías 43:19")},
        {QStringLiteral("Busquem o Senhor enquanto é possível achá-lo; clamem por ele enquanto está perto."),
         QStringLiteral("Isaías 55:6")},
        {QStringLiteral("Os meus pensamentos não são os seus pensamentos, nem os seus caminhos são os meus caminhos, "
                        "diz o Senhor."),
         QStringLiteral("Isaías 55:8")},

        {QStringLiteral("Eu sei os planos que tenho para vocês, diz o Senhor: planos de paz e não de mal, para lhes "
                        "dar um futuro e uma esperança."),
         QStringLiteral("Jeremias 29:11")},
        {QStringLiteral(
             "Clame a mim, e eu lhe responderei; vou lhe mostrar coisas grandes e ocultas, que você não conhece."),
         QStringLiteral("Jeremias 33:3")},

        {QStringLiteral("Venham a mim, todos os que estão cansados e sobrecarregados, e eu lhes darei descanso."),
         QStringLiteral("Mateus 11:28")},
        {QStringLiteral("Onde dois ou três estão reunidos em meu nome, ali estou eu no meio deles."),
         QStringLiteral("Mateus 18:20")},
        {QStringLiteral("E eu estarei com vocês todos os dias, até o fim dos tempos."), QStringLiteral("Mateus 28:20")},

        {QStringLiteral("Tudo é possível para aquele que crê."), QStringLiteral("Marcos 9:23")},

        {QStringLiteral("Para Deus nada é impossível."), QStringLiteral("Lucas 1:37")},
        {QStringLiteral("Glória a Deus nas alturas, e paz na terra às pessoas a quem ele quer bem."),
         QStringLiteral("Lucas 2:14")},
        {QStringLiteral("Peçam, e lhes será dado; busquem, e encontrarão; batam, e a porta lhes será aberta."),
         QStringLiteral("Lucas 11:9")},

        {QStringLiteral("Deus amou tanto o mundo que deu o seu Filho único, para que todo aquele que nele crê não "
                        "pereça, mas tenha a vida eterna."),
         QStringLiteral("João 3:16")},
        {QStringLiteral("Eu sou o pão da vida. Quem vem a mim nunca terá fome, e quem crê em mim nunca terá sede."),
         QStringLiteral("João 6:35")},
        {QStringLiteral("Eu sou a luz do mundo. Quem me segue não andará nas trevas, mas terá a luz da vida."),
         QStringLiteral("João 8:12")},
        {QStringLiteral("Vocês conhecerão a verdade, e a verdade os libertará."), QStringLiteral("João 8:32")},
        {QStringLiteral("Eu sou a ressurreição e a vida. Quem crê em mim, ainda que morra, viverá."),
         QStringLiteral("João 11:25")},
        {QStringLiteral("Eu sou o caminho, a verdade e a vida. Ninguém vem ao Pai a não ser por mim."),
         QStringLiteral("João 14:6")},
        {QStringLiteral(
             "Deixo com vocês a paz; a minha paz lhes dou. Não se perturbe o coração de vocês, nem tenham medo."),
         QStringLiteral("João 14:27")},
        {QStringLiteral("Eu sou a videira, e vocês são os ramos. Quem permanece em mim, e eu nele, dá muito fruto; sem "
                        "mim vocês nada podem fazer."),
         QStringLiteral("João 15:5")},
        {QStringLiteral("No mundo vocês terão aflições; mas tenham coragem: eu venci o mundo."),
         QStringLiteral("João 16:33")},

        {QStringLiteral("O salário do pecado é a morte, mas o dom gratuito de Deus é a vida eterna em Cristo Jesus, "
                        "nosso Senhor."),
         QStringLiteral("Romanos 6:23")},
        {QStringLiteral("Sabemos que todas as coisas cooperam para o bem daqueles que amam a Deus, dos que foram "
                        "chamados segundo o seu propósito."),
         QStringLiteral("Romanos 8:28")},
        {QStringLiteral("Que diremos, então? Se Deus é por nós, quem será contra nós?"),
         QStringLiteral("Romanos 8:31")},
        {QStringLiteral("A fé vem pelo ouvir, e o ouvir, pela palavra de Cristo."), QStringLiteral("Romanos 10:17")},
        {QStringLiteral("Pois dele, por ele e para ele são todas as coisas. A ele seja a glória para sempre! Amém."),
         QStringLiteral("Romanos 11:36")},

        {QStringLiteral("O que os olhos não viram, os ouvidos não ouviram e nunca passou pelo coração humano, isso "
                        "Deus preparou para os que o amam."),
         QStringLiteral("1 Coríntios 2:9")},
        {QStringLiteral(
             "Quer vocês comam, quer bebam, quer façam qualquer outra coisa, façam tudo para a glória de Deus."),
         QStringLiteral("1 Coríntios 10:31")},
        {QStringLiteral("Agora permanecem a fé, a esperança e o amor, estes três; mas o maior deles é o amor."),
         QStringLiteral("1 Coríntios 13:13")},
        {QStringLiteral("Estejam atentos, permaneçam firmes na fé, sejam corajosos e fortes."),
         QStringLiteral("1 Coríntios 16:13")},

        {QStringLiteral(
             "Se alguém está em Cristo, é nova criação. As coisas antigas passaram; eis que tudo se fez novo."),
         QStringLiteral("2 Coríntios 5:17")},
        {QStringLiteral("Por isso me alegro nas fraquezas, nas ofensas, nas necessidades e nas angústias por amor de "
                        "Cristo; pois, quando sou fraco, então é que sou forte."),
         QStringLiteral("2 Coríntios 12:10")},
        {QStringLiteral(
             "A graça do Senhor Jesus Cristo, o amor de Deus e a comunhão do Espírito Santo estejam com todos vocês."),
         QStringLiteral("2 Coríntios 13:14")},

        {QStringLiteral("Já não sou eu quem vive, mas Cristo vive em mim. A vida que agora vivo, vivo pela fé no Filho "
                        "de Deus, que me amou e se entregou por mim."),
         QStringLiteral("Gálatas 2:20")},
        {QStringLiteral("O fruto do Espírito é amor, alegria, paz, paciência, amabilidade, bondade e fidelidade."),
         QStringLiteral("Gálatas 5:22")},

        {QStringLiteral("Pela graça vocês são salvos, por meio da fé; e isso não vem de vocês, é dom de Deus."),
         QStringLiteral("Efésios 2:8")},
        {QStringLiteral("Àquele que é capaz de fazer infinitamente mais do que tudo o que pedimos ou pensamos, pelo "
                        "poder que atua em nós."),
         QStringLiteral("Efésios 3:20")},
        {QStringLiteral("Vistam toda a armadura de Deus, para poderem ficar firmes contra as ciladas do diabo."),
         QStringLiteral("Efésios 6:11")},

        {QStringLiteral(
             "Estou certo de que aquele que começou a boa obra em vocês há de completá-la até o dia de Cristo Jesus."),
         QStringLiteral("Filipenses 1:6")},
        {QStringLiteral("Não fiquem ansiosos por coisa alguma; em tudo, apresentem seus pedidos a Deus em oração e "
                        "súplica, com ação de graças."),
         QStringLiteral("Filipenses 4:6")},
        {QStringLiteral("Tudo posso naquele que me fortalece."), QStringLiteral("Filipenses 4:13")},
        {QStringLiteral(
             "O meu Deus suprirá todas as necessidades de vocês, segundo a sua riqueza em glória, em Cristo Jesus."),
         QStringLiteral("Filipenses 4:19")},

        {QStringLiteral("Que a paz de Cristo governe o coração de vocês, pois para ela foram chamados num só corpo; e "
                        "sejam agradecidos."),
         QStringLiteral("Colossenses 3:15")},
        {QStringLiteral("Tudo o que fizerem, façam de todo o coração, como para o Senhor e não para as pessoas."),
         QStringLiteral("Colossenses 3:23")},

        {QStringLiteral("Orem sem cessar."), QStringLiteral("1 Tessalonicenses 5:17")},
        {QStringLiteral(
             "Deem graças em todas as circunstâncias, pois esta é a vontade de Deus para vocês em Cristo Jesus."),
         QStringLiteral("1 Tessalonicenses 5:18")},

        {QStringLiteral("O Senhor é fiel: ele os fortalecerá e os guardará do maligno."),
         QStringLiteral("2 Tessalonicenses 3:3")},

        {QStringLiteral("Deus não nos deu espírito de covardia, mas de poder, de amor e de equilíbrio."),
         QStringLiteral("2 Timóteo 1:7")},
        {QStringLiteral("Combati o bom combate, terminei a corrida, guardei a fé."), QStringLiteral("2 Timóteo 4:7")},

        {QStringLiteral("A fé é a certeza daquilo que esperamos e a prova das coisas que não vemos."),
         QStringLiteral("Hebreus 11:1")},
        {QStringLiteral("Mantenhamos os olhos fixos em Jesus, autor e consumador da nossa fé."),
         QStringLiteral("Hebreus 12:2")},
        {QStringLiteral("Jesus Cristo é o mesmo ontem, hoje e para sempre."), QStringLiteral("Hebreus 13:8")},

        {QStringLiteral("Meus irmãos, considerem motivo de grande alegria passar por provações de vários tipos."),
         QStringLiteral("Tiago 1:2")},
        {QStringLiteral("Se algum de vocês tem falta de sabedoria, peça a Deus, que a todos dá com generosidade e sem "
                        "repreender, e ela lhe será dada."),
         QStringLiteral("Tiago 1:5")},
        {QStringLiteral("Submetam-se a Deus. Resistam ao diabo, e ele fugirá de vocês."), QStringLiteral("Tiago 4:7")},
        {QStringLiteral("Aproximem-se de Deus, e ele se aproximará de vocês."), QStringLiteral("Tiago 4:8")},

        {QStringLiteral("Vocês são geração eleita, sacerdócio real, nação santa, povo que pertence a Deus, para "
                        "anunciar as grandezas daquele que os chamou das trevas para a sua maravilhosa luz."),
         QStringLiteral("1 Pedro 2:9")},
        {QStringLiteral("Lancem sobre ele toda a sua ansiedade, porque ele cuida de vocês."),
         QStringLiteral("1 Pedro 5:7")},

        {QStringLiteral("Se confessarmos os nossos pecados, ele é fiel e justo para nos perdoar e nos purificar de "
                        "toda injustiça."),
         QStringLiteral("1 João 1:9")},
        {QStringLiteral("Amados, amemos uns aos outros, pois o amor vem de Deus."), QStringLiteral("1 João 4:7")},
        {QStringLiteral("No amor não há medo; pelo contrário, o amor perfeito lança fora o medo."),
         QStringLiteral("1 João 4:18")},

        {QStringLiteral(
             "Eu sou o Alfa e o Ômega, diz o Senhor Deus, aquele que é, que era e que há de vir, o Todo-Poderoso."),
         QStringLiteral("Apocalipse 1:8")},
        {QStringLiteral("Seja fiel até a morte, e eu lhe darei a coroa da vida."), QStringLiteral("Apocalipse 2:10")},
        {QStringLiteral("Eis que estou à porta e bato. Se alguém ouvir a minha voz e abrir a porta, entrarei e cearei "
                        "com ele, e ele comigo."),
         QStringLiteral("Apocalipse 3:20")},
        {QStringLiteral(
             "Ele enxugará dos seus olhos toda lágrima. Não haverá mais morte, nem tristeza, nem choro, nem dor."),
         QStringLiteral("Apocalipse 21:4")},

        // Second renderings of much-loved verses.
        {QStringLiteral("O Senhor me pastoreia; de nada terei falta."), QStringLiteral("Salmos 23:1")},
        {QStringLiteral("Não tenha medo, porque eu estou com você; não desanime, porque eu sou o seu Deus."),
         QStringLiteral("Isaías 41:10")},
        {QStringLiteral("Os meus planos para vocês são de paz, e não de desgraça, diz o Senhor; quero lhes dar "
                        "esperança e um futuro."),
         QStringLiteral("Jeremias 29:11")},
        {QStringLiteral("Porque Deus amou o mundo de tal maneira que entregou o seu único Filho, para que quem nele "
                        "crê não se perca, mas tenha a vida eterna."),
         QStringLiteral("João 3:16")},
        {QStringLiteral("Tudo posso em Cristo, que me dá forças."), QStringLiteral("Filipenses 4:13")},
    };
    // The caller gets a reference to the shared list, not its own copy. Binding it to a const
    // reference, as random() does, costs nothing, while storing it in a plain auto variable would
    // copy the whole vector.
    return verses;
}

// Returns a reference to an entry inside the static list, so the result stays valid after the call
// and needs no freeing. The draw is uniform over rows, not over references: a reference with two
// renderings, such as "João 3:16", has two rows and so comes up twice as often as one with a
// single row, such as "Salmos 84:1". For the same reason the reference can't serve as a unique key
// for an entry; the text has to be compared as well.
const BibleVerse &BibleVerses::random()
{
    // Seeded from the system's entropy once, then kept for the run; the global generator is
    // thread-safe, so covers laid out in background workers may draw at the same time.
    const auto &verses = all();
    // bounded(n) gives a number from 0 up to but not including n, so a list of 100 rows would
    // yield 0 to 99 and the result is a valid index without further adjustment. This relies on the
    // list having at least one row: with none, no index would be valid, and operator[] does no
    // range check. The cast turns the vector's size_t into the exact type of one bounded()
    // overload, so the choice of overload doesn't depend on the platform's integer sizes.
    return verses[QRandomGenerator::global()->bounded(static_cast<quint32>(verses.size()))];
}

} // namespace paginor
