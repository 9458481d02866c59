// SPDX-License-Identifier: MIT
#include "desktop/accessibility.h"
#include "desktop/app_services.h"
#include "desktop/design_fonts.h"
#include "desktop/onscreen.h"
#include "desktop/qt_language.h"
#include "desktop/start_overlap.h"
#include "desktop/window_frame.h"
#include "font_warmup.h"
#include "instance_lock.h"
#include "language.h"
#include "program.h"
#include "quit_request.h"
#include "settings_store.h"
#include "texts.h"
#include "user_registry.h"

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>

#include <exception>
#include <optional>
#include <string>

namespace {

// The program's name is the same in both languages.
constexpr const char* kTitle = "Quorvel";

int refuseSecondInstance()
{
    const std::string_view text = quorvel::texts::alreadyRunning;
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kTitle),
                    QString::fromUtf8(text.data(), qsizetype(text.size())), QMessageBox::Ok);
    fixWindowFrame(&box, FrameButtons::Close);
    box.exec();
    return 1;
}

void run(QApplication& app, AppServices& services)
{
    quorvel::SettingsStore startup(services.registry(), quorvel::kProgramKey);
    const quorvel::Language language = quorvel::languageOf(
        startup.readInteger(quorvel::kCommon, quorvel::value::kLanguage, quorvel::code::kRussian));
    const std::string location = startup.readText(quorvel::kCommon, quorvel::value::kLocation, "");
    followLanguageInQtTexts(language);

    // Only the name: a display name would be appended to every window caption.
    QApplication::setApplicationName(QString::fromUtf8(kTitle));
    // Wayland matches the window to its desktop entry by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));

    ProgramWindows windows(services, location.empty());

    // Only the main window's closing ends the program: hidden dialogs and
    // the tray icon neither keep it alive nor end it.
    QWidget* mainWindow = windows.mainWindow();
    app.setQuitOnLastWindowClosed(false);
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(mainWindow, &QObject::destroyed, &app, &QCoreApplication::quit);
    mainWindow->show();

    // Until now a request to end (logout, kill, Ctrl+C) ended the process at
    // once, error boxes of the start included. From here on it leaves every
    // event loop, modal ones included, so the windows are torn down in order.
    const int quitRequests = quorvel::handQuitRequestsToLoop();
    if (quitRequests >= 0) {
        auto* notifier = new QSocketNotifier(quitRequests, QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [quitRequests] {
            quorvel::clearQuitRequests(quitRequests);
            QCoreApplication::exit(0);
        });
    }
    app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    quorvel::endAtOnceOnQuitSignals();
    // Before anything else, so a refused start reads and creates nothing.
    const bool onlyInstance = quorvel::acquireSingleInstance();
    quorvel::FontWarmUp fonts(designFontRequests());
    preferSocketFrames();
    QApplication app(argc, argv);
    fonts.join();
    followDesktopFontStandIn();
    // The "+" button's menu rolls open; QApplication leaves effects to the platform
    // theme, which under many X desktops switches them all off.
    QApplication::setEffectEnabled(Qt::UI_General);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu);
    if (!onlyInstance)
        return refuseSecondInstance();
    quorvel::tidyUserRegistry();
    const StartOverlap overlap;

    installAccessibility();
    std::optional<AppServices> services;
    try {
        services.emplace();
        run(app, *services);
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        if (services)
            services->showError(message);
        else
            QMessageBox::critical(nullptr, QGuiApplication::applicationDisplayName(), message);
    }
    return 0;
}
