// SPDX-License-Identifier: MIT
#include "FirstTime.h"
#include "Help.h"
#include "InitTable.h"
#include "Statistics.h"
#include "app_services.h"
#include "instance_lock.h"
#include "location.h"
#include "mainform.h"
#include "settings_store.h"
#include "texts.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kEnglishTitle = "Quorvel";
constexpr const char* kRussianTitle = "Quorvel";
constexpr const char* kIcon = ":/icons/quorvel-256.png";

int refuseSecondInstance()
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kEnglishTitle),
                    QString::fromUtf8(quorvel::texts::alreadyRunning.data(), qsizetype(quorvel::texts::alreadyRunning.size())), QMessageBox::Ok);
    box.exec();
    return 1;
}

// Every window of the program, created once and destroyed when it ends, the
// last created first.
class Windows {
public:
    Windows() = default;
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;
    ~Windows()
    {
        for (auto it = m_list.rbegin(); it != m_list.rend(); ++it)
            delete it->data();
    }

    template <typename Form>
    Form* create(Services& services)
    {
        auto* form = new Form(services);
        m_list.emplace_back(form);
        return form;
    }

    QWidget* first() const { return m_list.empty() ? nullptr : m_list.front().data(); }

private:
    std::vector<QPointer<QWidget>> m_list;
};

void run(QApplication& app, AppServices& services)
{
    quorvel::SettingsStore startup(services.registry(), quorvel::kProgramKey);
    const int language = startup.readInteger(quorvel::kCommon, "Lng", 0);
    const std::string location = startup.readText(quorvel::kCommon, "Location", "");

    const QString title = QString::fromUtf8(language == 1 ? kEnglishTitle : kRussianTitle);
    // Only the name: a display name would be appended to every window caption.
    QApplication::setApplicationName(title);
    if (QFile::exists(QString::fromUtf8(kIcon)))
        QApplication::setWindowIcon(QIcon(QString::fromUtf8(kIcon)));

    Windows windows;
    TForm7* form7 = location.empty() ? windows.create<TForm7>(services) : nullptr;
    TForm1* form1 = windows.create<TForm1>(services);
    TForm2* form2 = windows.create<TForm2>(services);
    TForm3* form3 = windows.create<TForm3>(services);
    TForm4* form4 = windows.create<TForm4>(services);
    TForm5* form5 = windows.create<TForm5>(services);
    form1->setDialogs(form2, form3, form4, form5);
    if (form7 != nullptr)
        form7->setMainForm(form1);

    // Only the main window's closing ends the program: hidden dialogs and
    // the tray icon neither keep it alive nor end it.
    QWidget* mainWindow = windows.first();
    app.setQuitOnLastWindowClosed(false);
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(mainWindow, &QObject::destroyed, &app, &QCoreApplication::quit);
    mainWindow->show();
    app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything else, so a refused start reads and creates nothing.
    const bool onlyInstance = quorvel::acquireSingleInstance();
    QApplication app(argc, argv);
    if (!onlyInstance)
        return refuseSecondInstance();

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
