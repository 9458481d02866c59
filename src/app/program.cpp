// SPDX-License-Identifier: MIT
#include "program.h"

#include "desktop/window_rules.h"
#include "widgets/stretchimage.h"
#include "windows/FirstTime.h"
#include "windows/Help.h"
#include "windows/InitTable.h"
#include "windows/location.h"
#include "windows/mainform.h"
#include "windows/Statistics.h"

#include "windows/guard.h"

#include "settings_store.h"
#include "store_rules.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QTimer>

#include <exception>

namespace {

void setProgramIcon()
{
    const QString icon = QStringLiteral(":/icons/quorvel-256.png");
    if (QFile::exists(icon))
        QApplication::setWindowIcon(QIcon(icon));
}

} // namespace

ProgramWindows::ProgramWindows(Services& services, bool firstRun)
    : m_services(services)
{
    if (firstRun) {
        setProgramIcon(); // the localisation dialog comes first
    } else {
        m_startWrites.emplace(services.registry());
        // At the latest: a window that is never exposed never paints.
        QTimer::singleShot(1000, this, [this] { commitStartWrites(); });
    }
    // The stored skin decodes on a worker thread while the main window is built.
    try {
        quorvel::SettingsStore store(services.registry(), quorvel::kProgramKey);
        const int skin = store.readInteger(quorvel::kCommon, quorvel::value::kSkin, 0);
        StretchImage::prefetch(skinResource(quorvel::shownSkin(skin)));
    } catch (const std::exception&) {
        // The window's own read of the value reports what is wrong with it.
    }
    TForm7* form7 = firstRun ? create<TForm7>() : nullptr;
    m_form1 = create<TForm1>();
    if (form7 != nullptr) {
        form7->setMainForm(m_form1);
        m_form1->setLocalisationDialog(form7);
    }
    keepWindowsRules(m_form1, form7);
    mainWindow()->installEventFilter(this);
}

ProgramWindows::~ProgramWindows()
{
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        delete it->data();
}

template <typename Form> Form* ProgramWindows::create()
{
    auto* form = new Form(m_services);
    m_windows.emplace_back(form);
    return form;
}

bool ProgramWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mainWindow())
        return false;
    if (event->type() == QEvent::Paint) {
        mainWindow()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { afterFirstFrame(); });
    } else if (event->type() == QEvent::Hide) {
        // A start into the notification area hides the window before it paints.
        QTimer::singleShot(0, this, [this] { commitStartWrites(); });
    }
    return false;
}

void ProgramWindows::commitStartWrites()
{
    if (!m_startWrites)
        return;
    guarded(m_services, [this] { m_startWrites->commit(); });
    m_startWrites.reset();
}

void ProgramWindows::afterFirstFrame()
{
    commitStartWrites();
    if (QApplication::windowIcon().isNull())
        setProgramIcon();
    createDialogs();
}

void ProgramWindows::createDialogs()
{
    auto* form2 = create<TForm2>();
    auto* form3 = create<TForm3>();
    auto* form4 = create<TForm4>();
    auto* form5 = create<TForm5>();
    m_form1->setDialogs(form2, form3, form4, form5);
    // A throw must not cross Qt's signal delivery: the handler shows it here.
    connect(form5, &TForm5::skinChosen, m_form1,
            [this] { guarded(m_services, [this] { m_form1->LoadSkin(); }); });
    m_form1->ensureTray();
    m_dialogsCreated = true;
}
