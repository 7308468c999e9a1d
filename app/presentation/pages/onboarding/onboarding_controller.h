#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace paginor {

class AppProvider;
class Navigator;

// The introduction: four steps and the quick setup page. On a first run "Começar a usar"
// marks onboarding complete (not waited for; a failed store is swallowed, so the next start
// shows the introduction again) and leaves for the home screen. A replay only closes itself.
class OnboardingController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool replay READ replay WRITE setReplay NOTIFY changed)
    // {icon, title, text} of the four steps.
    Q_PROPERTY(QVariantList steps READ steps CONSTANT)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(bool darkMode READ darkMode NOTIFY changed)
    Q_PROPERTY(bool naturalFileName READ naturalFileName NOTIFY changed)
    // The example under "Nome natural do arquivo".
    Q_PROPERTY(QString exampleName READ exampleName NOTIFY changed)
    // The quick setup page's heading and the line under it.
    Q_PROPERTY(QString setupTitle READ setupTitle CONSTANT)
    Q_PROPERTY(QString setupText READ setupText CONSTANT)

public:
    static constexpr int kSkipDurationMs = 400;
    static constexpr int kMoveDurationMs = 300;

    // Other collaborators than the run's own (they must outlive this controller); none may be
    // missing.
    struct Services
    {
        AppProvider *settings = nullptr;
        Navigator *navigator = nullptr;
    };

    explicit OnboardingController(QObject *parent = nullptr);
    void setServices(Services services);

    bool replay() const { return replay_; }
    void setReplay(bool replay);
    static QVariantList steps();
    static int pageCount() { return 5; }
    bool darkMode() const;
    bool naturalFileName() const;
    QString exampleName() const;
    static QString setupTitle();
    static QString setupText();
    // What a screen reader says of a page as it shows: where it is and what it reads
    // ("1 de 5. Bem-vindo ao Paginor. Digitalize…"); nothing for a page that does not exist.
    Q_INVOKABLE static QString pageSummary(int index);

    Q_INVOKABLE void setDarkMode(bool dark);
    Q_INVOKABLE void setNaturalFileName(bool natural);
    // "Começar a usar".
    Q_INVOKABLE void completeOnboarding();
    // The replay's close button and "Fechar".
    Q_INVOKABLE void close();
    // The replay's home button: closes every screen above the first one.
    Q_INVOKABLE void goHome();
    Q_INVOKABLE void openTerms();
    Q_INVOKABLE void openPrivacy();

signals:
    void changed();

private:
    bool hasServices() const;

    QPointer<AppProvider> settings_;
    Navigator *navigator_ = nullptr;
    bool replay_ = false;
};

} // namespace paginor
