/*
 * Describes the app's tutorial videos and answers questions about them: which chapter and start
 * time belong to a help topic, and which address plays or presents a chapter. Three builder
 * functions supply the chapters, the full-length tutorial and the topic links, and builtIn()
 * combines them with addresses derived from the product site into one shared catalog. Topic links
 * refer to chapters and steps by string id, which are resolved at each lookup rather than when the
 * catalog is built. Lookups return copies or an empty optional, so callers never hold a pointer
 * into the catalog.
 */
#include "core/constants/tutorial_catalog.h"

#include "core/constants/product_links.h"

namespace paginor {

namespace {

// The product web site of this build (a build setting), always ending in "/".
QString siteUrl()
{
    return ProductLinks::siteUrl();
}

// The values in each chapter are positional and have to follow the field order of TutorialChapter.
// Neighbouring values of the same type, such as the two decimals or the adjacent strings, can be
// swapped without a compile error. Each step's middle value is its start in seconds within that
// chapter's own video, and steps are listed in ascending order of it.
QList<TutorialChapter> builtInChapters()
{
    // Chapter and step ids are lookup keys as well as labels: the topic table below repeats some
    // of them letter for letter, so renaming "09_piedade" or "09_07" here means changing the link
    // there too. Step ids begin with the chapter's two digits, which keeps them distinct across
    // chapters, although a lookup searches just one chapter at a time.
    return {
        TutorialChapter{
            1,
            QStringLiteral("01_primeiro_acesso"),
            QStringLiteral("Primeiro acesso"),
            QStringLiteral("O primeiro acesso ao aplicativo e a apresentação inicial."),
            QStringLiteral("01_primeiro_acesso.mp4"),
            98,
            3.1,
            2.7,
            {
                {QStringLiteral("01_01"), 11, QStringLiteral("Toque no ícone do Paginor para abrir o app")},
                {QStringLiteral("01_02"), 24, QStringLiteral("No primeiro acesso, um tutorial rápido é apresentado")},
                {QStringLiteral("01_03"), 32, QStringLiteral("Três passos: formulário, captura ou importação, e PDF")},
                {QStringLiteral("01_04"), 50,
                 QStringLiteral("Configuração Rápida: modo escuro e nome natural do arquivo")},
                {QStringLiteral("01_05"), 81,
                 QStringLiteral("Tela principal: o botão Escanear inicia um novo documento")},
            },
        },
        TutorialChapter{
            2,
            QStringLiteral("02_formulario"),
            QStringLiteral("Novo documento: o formulário"),
            QStringLiteral("Como preencher o formulário que dá nome ao arquivo e define a pasta."),
            QStringLiteral("02_formulario.mp4"),
            220,
            6.2,
            5.4,
            {
                {QStringLiteral("02_01"), 11,
                 QStringLiteral("Escanear → Novo Documento: os dados definem o nome e a pasta")},
                {QStringLiteral("02_02"), 24,
                 QStringLiteral("Localidade: Casa de Oração com número 00-0000, ou Outros")},
                {QStringLiteral("02_03"), 49,
                 QStringLiteral("Departamento: em Atividade Voluntária, marque as atividades")},
                {QStringLiteral("02_04"), 89,
                 QStringLiteral("Tesouraria pede o tipo de documento; os demais, um nome")},
                {QStringLiteral("02_05"), 181,
                 QStringLiteral("Competência: mês e ano de referência. O botão ? explica os campos")},
                {QStringLiteral("02_06"), 201, QStringLiteral("Iniciar Scanner: câmera, galeria ou PDF")},
            },
        },
        TutorialChapter{
            3,
            QStringLiteral("03_camera"),
            QStringLiteral("Escanear com a câmera"),
            QStringLiteral("Como fotografar um documento com a câmera e a captura automática."),
            QStringLiteral("03_camera.mp4"),
            69,
            2.6,
            2.3,
            {
                {QStringLiteral("03_01"), 11, QStringLiteral("Escanear documento: a câmera procura a folha sozinha")},
                {QStringLiteral("03_02"), 25,
                 QStringLiteral("Captura automática: fique imóvel e a foto é tirada sozinha")},
                {QStringLiteral("03_03"), 39,
                 QStringLiteral("Revisão: Adicionar página para continuar, Avançar para concluir")},
                {QStringLiteral("03_04"), 50,
                 QStringLiteral("A página entra direto em Páginas do Documento, já recortada")},
            },
        },
        TutorialChapter{
            4,
            QStringLiteral("04_galeria_recorte"),
            QStringLiteral("Importar da galeria e recortar"),
            QStringLiteral("Como juntar fotos da galeria ao documento e ajustar o recorte de cada página."),
            QStringLiteral("04_galeria_recorte.mp4"),
            153,
            5.8,
            4.6,
            {
                {QStringLiteral("04_01"), 12, QStringLiteral("Botão +: Escanear, Escolher da galeria ou Importar PDF")},
                {QStringLiteral("04_02"), 25, QStringLiteral("Selecione as fotos e toque em Concluir")},
                {QStringLiteral("04_03"), 57, QStringLiteral("Recorte: Auto, Página inteira ou Personalizado")},
                {QStringLiteral("04_04"), 69,
                 QStringLiteral("Arraste os cantos ou as bordas; a lupa mostra o detalhe")},
                {QStringLiteral("04_05"), 106, QStringLiteral("Girar, Pular, Substituir foto e Excluir página")},
                {QStringLiteral("04_06"), 127, QStringLiteral("Aplicar a todas aceita a detecção das outras páginas")},
            },
        },
        TutorialChapter{
            5,
            QStringLiteral("05_edicao"),
            QStringLiteral("Editar a página: filtros e ajustes"),
            QStringLiteral("Como aplicar filtros, ajustar brilho e contraste, girar e comparar com o original."),
            QStringLiteral("05_edicao.mp4"),
            168,
            6.8,
            5.2,
            {
                {QStringLiteral("05_01"), 12, QStringLiteral("Toque na página para editar; deslize para a próxima")},
                {QStringLiteral("05_02"), 24,
                 QStringLiteral("Filtros com miniaturas: Aprimorar, Clarear, Sem sombra, P&B e Cinza")},
                {QStringLiteral("05_03"), 52,
                 QStringLiteral("Aplicar a todas as páginas; segure a imagem para comparar com o original")},
                {QStringLiteral("05_04"), 69, QStringLiteral("Ajustes: brilho e contraste; Redefinir volta ao zero")},
                {QStringLiteral("05_05"), 110, QStringLiteral("Girar, Recortar, Substituir foto, Excluir e Desfazer")},
                {QStringLiteral("05_06"), 149, QStringLiteral("Toque em ✓ para concluir a edição e voltar às páginas")},
            },
        },
        TutorialChapter{
            6,
            QStringLiteral("06_modo_livro"),
            QStringLiteral("Modo livro: dividir em duas páginas"),
            QStringLiteral("Como transformar a foto de um livro aberto em duas páginas separadas."),
            QStringLiteral("06_modo_livro.mp4"),
            131,
            5.5,
            4.2,
            {
                {QStringLiteral("06_01"), 11,
                 QStringLiteral("Foto de um livro aberto: adicione pela galeria ou pela câmera")},
                {QStringLiteral("06_02"), 50, QStringLiteral("Na edição, Dividir em 2 encontra a dobra do livro")},
                {QStringLiteral("06_03"), 62, QStringLiteral("Arraste a linha até a dobra e toque em Dividir")},
                {QStringLiteral("06_04"), 92,
                 QStringLiteral(
                     "Desfazer reverte a divisão; na seleção múltipla, Dividir em 2 vale para várias páginas")},
            },
        },
        TutorialChapter{
            7,
            QStringLiteral("07_paginas_pdf"),
            QStringLiteral("Páginas, rascunho e geração do PDF"),
            QStringLiteral("Como organizar as páginas, continuar depois e gerar o PDF pesquisável."),
            QStringLiteral("07_paginas_pdf.mp4"),
            250,
            9.1,
            7.4,
            {
                {QStringLiteral("07_01"), 12,
                 QStringLiteral("Segure e arraste para reordenar; Desfazer e Refazer no topo")},
                {QStringLiteral("07_02"), 34, QStringLiteral("Menu da página: Editar, Recortar, Girar ou Excluir")},
                {QStringLiteral("07_03"), 57,
                 QStringLiteral("Seleção múltipla: Girar, Filtro, Dividir em 2, Extrair ou Excluir de uma vez")},
                {QStringLiteral("07_04"), 78,
                 QStringLiteral("Reduzir comprime todas as páginas; Ajuda relembra os gestos")},
                {QStringLiteral("07_05"), 101,
                 QStringLiteral("Documento em andamento: Salvar e sair, e continuar depois")},
                {QStringLiteral("07_06"), 128,
                 QStringLiteral("Gerar PDF: o texto é reconhecido e o PDF fica pesquisável")},
                {QStringLiteral("07_07"), 167,
                 QStringLiteral("Toque no arquivo para abrir: capa com os dados e as páginas")},
                {QStringLiteral("07_08"), 194,
                 QStringLiteral("Compartilhar pelo WhatsApp ou outro app; Concluir volta ao início")},
            },
        },
        TutorialChapter{
            8,
            QStringLiteral("08_organizar_buscar"),
            QStringLiteral("Organizar, buscar e compartilhar"),
            QStringLiteral("Onde os arquivos ficam guardados e como achar, dividir, juntar e enviar."),
            QStringLiteral("08_organizar_buscar.mp4"),
            183,
            5.1,
            4.5,
            {
                {QStringLiteral("08_01"), 11,
                 QStringLiteral("Pastas: Localidade → Departamento → Ano → Mês → arquivo")},
                {QStringLiteral("08_02"), 35,
                 QStringLiteral("Menu do arquivo: Abrir, Editar, Dividir / extrair páginas, Compartilhar, Excluir")},
                {QStringLiteral("08_03"), 63,
                 QStringLiteral("Busca por nome e por conteúdo: digite uma palavra do texto")},
                {QStringLiteral("08_04"), 85,
                 QStringLiteral("Seleção múltipla: Compartilhar ou Juntar vários arquivos")},
                {QStringLiteral("08_05"), 157,
                 QStringLiteral("Recentes no topo; deslize a pasta para a esquerda para excluir")},
            },
        },
        TutorialChapter{
            9,
            QStringLiteral("09_piedade"),
            QStringLiteral("Modo Piedade"),
            QStringLiteral("Como ativar o modo Piedade e digitalizar em lote os documentos da Revi ve Rovadez."),
            QStringLiteral("09_piedade.mp4"),
            365,
            13.6,
            10.2,
            {
                {QStringLiteral("09_01"), 12,
                 QStringLiteral("Configurações → Habilitar modo Piedade → leia e aceite o termo")},
                {QStringLiteral("09_02"), 46,
                 QStringLiteral("Formato dos arquivos: PDF ou JPEG; Incluir capa; Ver termo")},
                {QStringLiteral("09_03"), 87,
                 QStringLiteral("Novo documento: Localidade Piedade, tipo de documento e competência")},
                {QStringLiteral("09_04"), 128, QStringLiteral("Captura em lote: cada página vira um arquivo")},
                {QStringLiteral("09_05"), 168,
                 QStringLiteral("Revisão: o app lê o prontuário e o número; confira e corrija")},
                {QStringLiteral("09_06"), 189, QStringLiteral("Salvar N arquivos em PIEDADE/ANO/MÊS")},
                {QStringLiteral("09_07"), 211, QStringLiteral("Ficha C1: captura guiada de frente e verso")},
                {QStringLiteral("09_08"), 316,
                 QStringLiteral("Arquivos da Piedade: abrir, compartilhar e excluir; nada fica fora do aparelho")},
            },
        },
        TutorialChapter{
            10,
            QStringLiteral("10_configuracoes"),
            QStringLiteral("Configurações e ajuda"),
            QStringLiteral("As configurações do app e onde encontrar ajuda."),
            QStringLiteral("10_configuracoes.mp4"),
            148,
            5.0,
            4.1,
            {
                {QStringLiteral("10_01"), 10, QStringLiteral("Menu ⋮ → Configurações → Geral: Modo Escuro e prefixo")},
                {QStringLiteral("10_02"), 25,
                 QStringLiteral("Nome natural do arquivo, Folha de rosto e PDF pesquisável")},
                {QStringLiteral("10_03"), 72, QStringLiteral("Armazenamento: espaço usado, limpar cache, apagar tudo")},
                {QStringLiteral("10_04"), 98, QStringLiteral("Sobre, Tutorial Básico, Dicas e Truques e contato")},
            },
        },
    };
}

// The full tutorial is kept apart from the chapter list, so code that walks the chapters doesn't
// meet it, and chapterById("completo") finds nothing. It is reached by its number, 0, through
// chapterByNumber.
TutorialChapter builtInFullTutorial()
{
    // Here the steps mark where each chapter begins inside the long video, for example chapter 3
    // at 337 seconds. These times are independent of the step times in the chapters, so a re-cut
    // video needs both tables updated. The step labels repeat the chapter titles, which have to be
    // changed in both places as well.
    return TutorialChapter{
        0,
        QStringLiteral("completo"),
        QStringLiteral("Tutorial completo"),
        QStringLiteral("Todos os capítulos em sequência, do primeiro acesso ao modo Piedade."),
        QStringLiteral("00_tutorial_completo.mp4"),
        1806,
        62.9,
        51.1,
        {
            {QStringLiteral("cap_01"), 26, QStringLiteral("Capítulo 1 — Primeiro acesso")},
            {QStringLiteral("cap_02"), 119, QStringLiteral("Capítulo 2 — Novo documento: o formulário")},
            {QStringLiteral("cap_03"), 337, QStringLiteral("Capítulo 3 — Escanear com a câmera")},
            {QStringLiteral("cap_04"), 402, QStringLiteral("Capítulo 4 — Importar da galeria e recortar")},
            {QStringLiteral("cap_05"), 552, QStringLiteral("Capítulo 5 — Editar a página: filtros e ajustes")},
            {QStringLiteral("cap_06"), 719, QStringLiteral("Capítulo 6 — Modo livro: dividir em duas páginas")},
            {QStringLiteral("cap_07"), 849, QStringLiteral("Capítulo 7 — Páginas, rascunho e geração do PDF")},
            {QStringLiteral("cap_08"), 1096, QStringLiteral("Capítulo 8 — Organizar, buscar e compartilhar")},
            {QStringLiteral("cap_09"), 1276, QStringLiteral("Capítulo 9 — Modo Piedade")},
            {QStringLiteral("cap_10"), 1637, QStringLiteral("Capítulo 10 — Configurações e ajuda")},
        },
    };
}

// Maps a help topic to a chapter id and a step id inside that chapter. Several topics may share
// one chapter: both Piedade topics point at "09_piedade" but at different steps, 211 seconds for
// the capture and 168 for the review. Chapters 1, 6 and 8 have no topic leading to them.
QHash<TutorialTopic, TutorialCatalog::TopicLink> builtInTopics()
{
    // Nothing verifies these ids when the table is built. A misspelled chapter id makes chapterFor
    // return nothing and the start time 0; a misspelled step id still finds the chapter but starts
    // it from 0.
    return {
        {TutorialTopic::form, {QStringLiteral("02_formulario"), QStringLiteral("02_02")}},
        {TutorialTopic::scanner, {QStringLiteral("03_camera"), QStringLiteral("03_01")}},
        {TutorialTopic::crop, {QStringLiteral("04_galeria_recorte"), QStringLiteral("04_03")}},
        {TutorialTopic::edit, {QStringLiteral("05_edicao"), QStringLiteral("05_02")}},
        {TutorialTopic::pages, {QStringLiteral("07_paginas_pdf"), QStringLiteral("07_01")}},
        {TutorialTopic::piedadeCapture, {QStringLiteral("09_piedade"), QStringLiteral("09_07")}},
        {TutorialTopic::piedadeReview, {QStringLiteral("09_piedade"), QStringLiteral("09_05")}},
        {TutorialTopic::settings, {QStringLiteral("10_configuracoes"), QStringLiteral("10_01")}},
    };
}

} // namespace

// Gives callers a fixed order to go through the formats, vertical first. The size is part of the
// return type, so adding a format means changing the declaration and its callers' types along with
// this list.
const std::array<TutorialFormat, 2> &allTutorialFormats()
{
    static const std::array<TutorialFormat, 2> formats = {TutorialFormat::vertical, TutorialFormat::horizontal};
    return formats;
}

// The result becomes a directory name in the video address, so it has to match the folders on the
// site exactly, including lower case.
QString tutorialFormatFolder(TutorialFormat format)
{
    // Whatever isn't vertical counts as horizontal. A third format would compile here and silently
    // get the horizontal folder, so this test and the one in tutorialFormatLabel both need
    // extending with the enum.
    return format == TutorialFormat::vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
}

// Text for display, kept separate from the folder name so that it can be reworded or translated
// without breaking video addresses.
QString tutorialFormatLabel(TutorialFormat format)
{
    return format == TutorialFormat::vertical ? QStringLiteral("Vertical") : QStringLiteral("Horizontal");
}

// Walks the steps in order and returns a copy of the first whose id matches exactly, case
// included. The copy stays usable after the chapter is gone, which matters because chapters
// themselves are handed out as temporary copies.
std::optional<TutorialStep> TutorialChapter::stepById(const QString &stepId) const
{
    for (const TutorialStep &step : steps) {
        if (step.id == stepId)
            return step;
    }
    return std::nullopt;
}

// Takes its data by value and moves it into the members, so a caller passing temporaries, as
// builtIn() does, pays for no copy of the lists. Nothing is validated here. The methods below
// expect videosBaseUrl to end in a slash and tutorialsPageUrl to carry no fragment, since they
// append to both directly.
TutorialCatalog::TutorialCatalog(QList<TutorialChapter> chapters, TutorialChapter fullTutorial,
                                 QHash<TutorialTopic, TopicLink> topics, QString videosBaseUrl,
                                 QString tutorialsPageUrl)
    : chapters_(std::move(chapters))
    , fullTutorial_(std::move(fullTutorial))
    , topics_(std::move(topics))
    , videosBaseUrl_(std::move(videosBaseUrl))
    , tutorialsPageUrl_(std::move(tutorialsPageUrl))
{ }

// Created on the first call and shared from then on; initialisation of a function-local static is
// thread-safe. The object is const, so the whole app reads the same data.
const TutorialCatalog &TutorialCatalog::builtIn()
{
    // Both addresses are built by plain concatenation, which works because siteUrl() guarantees
    // the trailing slash.
    static const TutorialCatalog catalog(builtInChapters(), builtInFullTutorial(), builtInTopics(),
                                         siteUrl() + QStringLiteral("videos/"),
                                         siteUrl() + QStringLiteral("tutoriais.html"));
    return catalog;
}

// Joins base, format folder and file name: chapter 3 in vertical gives the base followed by
// "vertical/03_camera.mp4". The full tutorial goes through the same path with its own file name.
// Nothing is percent-encoded, so file names should keep to characters that are valid in an
// address, as the built-in ones do with letters, digits, underscores and a dot.
QString TutorialCatalog::videoUrl(const TutorialChapter &chapter, TutorialFormat format) const
{
    return videosBaseUrl_ + tutorialFormatFolder(format) + u'/' + chapter.fileName;
}

// Points to a chapter's section on the tutorials page through a fragment, so the anchors on that
// page have to use the same spelling as the ones made here.
QString TutorialCatalog::chapterPageUrl(const TutorialChapter &chapter) const
{
    // Number 0 stands for the full tutorial, whose anchor is a word instead of a number. Without
    // this branch it would become "#cap-00".
    if (chapter.number == 0)
        return tutorialsPageUrl_ + QStringLiteral("#completo");
    // Pads the number to two digits with zeros: 3 gives "#cap-03" and 10 gives "#cap-10". Two is a
    // minimum width, so a larger number wouldn't be cut.
    return tutorialsPageUrl_ + QStringLiteral("#cap-")
        + QStringLiteral("%1").arg(chapter.number, 2, 10, QLatin1Char('0'));
}

// Searches the numbered chapters only and compares ids exactly. Returns a copy, or nothing when
// the id is unknown, so callers have to test the result before using it.
std::optional<TutorialChapter> TutorialCatalog::chapterById(const QString &id) const
{
    for (const TutorialChapter &chapter : chapters_) {
        if (chapter.id == id)
            return chapter;
    }
    return std::nullopt;
}

// Unlike chapterById, this lookup covers the full tutorial as well as the numbered chapters.
// Negative or unused numbers give an empty result.
std::optional<TutorialChapter> TutorialCatalog::chapterByNumber(int number) const
{
    // Checked first, so a chapter with the same number as the full tutorial could never be found.
    // The comparison uses the stored number, while chapterPageUrl tests for a literal 0; the full
    // tutorial has to keep the number 0 for the two to agree.
    if (number == fullTutorial_.number)
        return fullTutorial_;
    for (const TutorialChapter &chapter : chapters_) {
        if (chapter.number == number)
            return chapter;
    }
    return std::nullopt;
}

// Resolves a topic in two stages, topic to link and then link to chapter. An empty result can mean
// either that the topic has no link or that the link names an unknown chapter.
std::optional<TutorialChapter> TutorialCatalog::chapterFor(TutorialTopic topic) const
{
    // constFind looks the topic up without inserting anything, and the iterator gives both the
    // presence test and the value in one lookup.
    const auto link = topics_.constFind(topic);
    if (link == topics_.constEnd())
        return std::nullopt;
    return chapterById(link->chapterId);
}

// Companion to chapterFor: one tells which video to open, the other where to start it. For the
// crop topic the link is "04_galeria_recorte" and "04_03", so the result is 57. If any stage of
// the lookup fails the answer is 0, the start of the video, so a caller can't tell a missing link
// from a step that begins at 0.
int TutorialCatalog::startSecondsFor(TutorialTopic topic) const
{
    const auto link = topics_.constFind(topic);
    if (link == topics_.constEnd())
        return 0;
    const auto chapter = chapterById(link->chapterId);
    // The chapter has to be tested before its steps are searched, because dereferencing an empty
    // optional is undefined behaviour.
    if (!chapter)
        return 0;
    const auto step = chapter->stepById(link->stepId);
    return step ? step->startSeconds : 0;
}

QString TutorialCatalog::formatSize(double megabytes)
{
    // QString::number ignores the user's locale and uses a dot, without thousands separators, so
    // the dot being replaced is the decimal one and the result is the same on each device.
    return QString::number(megabytes, 'f', 1).replace(u'.', u',') + QStringLiteral(" MB");
}

// Formats a length as minutes and seconds, adding hours only from 3600 seconds on: 98 gives
// "1:38", 1806 gives "30:06" and 3725 gives "1:02:05". Expects zero or more; a negative value
// would put minus signs inside the parts.
QString TutorialCatalog::formatDuration(int seconds)
{
    const int hours = seconds / 3600;
    // The remainder drops the whole hours first, so minutes stay between 0 and 59: for 3725, 3725
    // % 3600 is 125, and 125 / 60 is 2.
    const int minutes = (seconds % 3600) / 60;
    const int rest = seconds % 60;
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    // The leading part is never padded, but the parts after it are, otherwise 69 seconds would
    // read "1:9" instead of "1:09". Minutes are therefore padded only when hours stand before
    // them.
    if (hours > 0)
        return QString::number(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(rest);
    return QString::number(minutes) + u':' + twoDigits(rest);
}

} // namespace paginor
