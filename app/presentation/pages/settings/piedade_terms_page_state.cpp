/*
 * Backs the terms screen: it supplies the fixed text as a list of sections, tracks whether the
 * text was scrolled to its end, and gives the route its answer. The view's geometry goes to
 * checkReadToEnd(), which unlocks accept() unless the page is read only. The three answers all
 * pass through close(), which pops the screen at most once and does nothing until setNavigator()
 * was called.
 */
#include "presentation/pages/settings/piedade_terms_page_state.h"

#include "presentation/navigation/navigator.h"

#include <QVariant>
#include <QVariantMap>

#include <algorithm>

namespace paginor {

namespace {

// Plain pointers to literals let the table be constexpr; sections() converts them from UTF-8.
struct Section
{
    const char *title;
    const char *text;
};

// The terms as accepted under version 1.
constexpr Section kSections[] = {
    {"1. Para que serve",
     "O modo Piedade tem uma única finalidade: digitalizar os documentos do trabalho de caridade "
     "(envelopes, recibos, fichas C1, declarações de trânsito e outros) e dar a cada arquivo o nome "
     "no padrão da instituição. Use-o somente para a tarefa que lhe foi confiada."},
    {"2. Tudo acontece no aparelho",
     "As fotos, a leitura do texto e a montagem dos arquivos são feitas no próprio aparelho. Os "
     "documentos, as imagens e o texto lido não saem dele: o aplicativo não envia esses dados a "
     "nenhum servidor e não tem login."},
    {"3. São dados pessoais, alguns deles sensíveis",
     "Os documentos tratam de pessoas atendidas pela caridade e podem conter dados pessoais "
     "sensíveis, como convicção religiosa e saúde, e outros dados pessoais, como situação social e "
     "financeira e endereço. Esses dados pedem cuidado: um descuido pode causar dano real a quem "
     "foi atendido."},
    {"4. O que fica guardado",
     "O aplicativo guarda apenas o que você salvar, na pasta \"PIEDADE\" da pasta de documentos. Os "
     "números de prontuário e de documento lidos servem só para sugerir os nomes dos arquivos, "
     "existem apenas enquanto o lote está aberto e são apagados ao salvar ou ao sair. Esses "
     "arquivos não entram na busca por conteúdo e não recebem camada de texto."},
    {"5. Seus cuidados como operador",
     "Use apenas um aparelho autorizado pela administração e protegido por senha, PIN ou "
     "biometria. Não compartilhe os documentos salvos por aplicativos de mensagens, e-mail pessoal, "
     "redes sociais ou serviços de nuvem não autorizados. Confira o prontuário, o número e o tipo "
     "de cada documento antes de salvar. Em caso de perda ou roubo do aparelho, ou se um arquivo "
     "chegar à pessoa errada, avise imediatamente o responsável."},
    {"6. Este aceite não basta sozinho",
     "Aceitar este termo mostra que você conhece esses cuidados, mas não substitui a autorização "
     "da instituição para tratar os dados. Use o modo Piedade somente quando estiver designado para "
     "esse trabalho e seguindo as orientações recebidas."},
    {"7. Base legal",
     "Este termo segue a Lei Geral de Proteção de Dados Pessoais (LGPD, Lei nº 13.709/2018), que "
     "exige que os dados pessoais sejam usados apenas para a finalidade informada, com segurança e "
     "sem excessos."},
};

} // namespace

PiedadeTermsPageState::PiedadeTermsPageState(QObject *parent)
    : QObject(parent)
{ }

void PiedadeTermsPageState::setNavigator(Navigator &navigator)
{
    navigator_ = &navigator;
}

void PiedadeTermsPageState::setReadOnly(bool readOnly)
{
    if (readOnly_ == readOnly)
        return;
    readOnly_ = readOnly;
    emit changed();
}

QString PiedadeTermsPageState::heading()
{
    return QStringLiteral("Termo de uso e proteção de dados — Revi ve Rovadez");
}

QString PiedadeTermsPageState::version()
{
    return QStringLiteral("Versão 1");
}

QVariantList PiedadeTermsPageState::sections()
{
    QVariantList list;
    for (const Section &section : kSections)
        list.append(QVariantMap{{QStringLiteral("title"), QString::fromUtf8(section.title)},
                                {QStringLiteral("text"), QString::fromUtf8(section.text)}});
    return list;
}

void PiedadeTermsPageState::checkReadToEnd(double contentHeight, double viewportHeight, double contentY,
                                           double topMargin, double bottomMargin)
{
    // Once set, the flag holds even if a later layout makes the text longer.
    if (readToEnd_ || closed_)
        return;
    // Written as negated comparisons so that NaN is turned away too.
    if (!(contentHeight > 0) || !(viewportHeight > 0))
        return;
    // As a scroll offset from 0 to the maximum extent, margins included; a text shorter than
    // its viewport has no extent and counts as read.
    const double maxExtent = std::max(0.0, contentHeight + topMargin + bottomMargin - viewportHeight);
    // At the top contentY is -topMargin, so the sum starts at 0. With content 1000, viewport 600
    // and margins of 16, the extent is 432; contentY 392 gives offset 408, and the 24 left count
    // as read.
    const double offset = contentY + topMargin;
    if (maxExtent - offset > kEndSlack)
        return;
    readToEnd_ = true;
    emit changed();
}

void PiedadeTermsPageState::accept()
{
    // Checked here as well as in the view, so a stray call can't accept unread or read-only terms.
    if (readOnly_ || !readToEnd_)
        return;
    close(true);
}

void PiedadeTermsPageState::decline()
{
    close(false);
}

void PiedadeTermsPageState::back()
{
    // An invalid QVariant, unlike false, lets the caller tell going back from declining.
    close(QVariant());
}

void PiedadeTermsPageState::close(const QVariant &answer)
{
    // A second tap, or a call while another screen is on top, would otherwise pop the wrong
    // screen. A refused call leaves closed_ unset, so a later one can still answer.
    if (closed_ || !navigator_ || !navigator_->isShown(this))
        return;
    // Set before the pop, so a call arriving while pop() runs is refused.
    closed_ = true;
    navigator_->pop(answer);
}

} // namespace paginor
