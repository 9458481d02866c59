// SPDX-License-Identifier: MIT
#include "windows/location.h"

#include "desktop/accessibility.h"
#include "desktop/dialog_look.h"

#include "language.h"
#include "services.h"
#include "settings_store.h"
#include "widgets/design_parts.h"
#include "windows/guard.h"
#include "texts.h"

#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace texts = quorvel::texts;

namespace {

constexpr const char* kCountries[] = {
    "Russia",  "Austria",     "Belgium", "Bulgaria", "Chech",    "Germany",   "Danmark",
    "Estonia", "Spain",       "Finland", "France",   "Hungary",  "Kirgiziya", "Lithuania",
    "Latvia",  "Netherlands", "Norway",  "Poland",   "Portugal", "Sweden",
};

// Ends a local loop when the watched window closes; hiding it into the
// notification area is not a close.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QWidget* window, QEventLoop* loop)
        : QObject(loop)
        , m_window(window)
        , m_loop(loop)
    {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, loop, &QEventLoop::quit);
    }
    ~CloseWatcher() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Close) {
            // The close may still be refused; look once it has been decided.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!m_window || m_window->isHidden())
                        m_loop->quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QEventLoop* m_loop;
};

} // namespace

TForm7::TForm7(Services& services, QWidget* parent)
    : QDialog(parent, kDialogFlags)
    , m_services(services)
{
    setUpDialogFrame(this, qs(texts::localisation::title), 265, 173);
    ignoreEscape(this);

    Label1 = new QLabel(qs(texts::localisation::country), this);
    Label1->setGeometry(40, 12, 193, 13);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(false);
    for (const char* country : kCountries)
        ComboBox1->addItem(QString::fromLatin1(country));
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setGeometry(64, 36, 145, 21);
    Label1->setBuddy(ComboBox1);

    Label2 = new QLabel(qs(texts::localisation::language), this);
    Label2->setGeometry(36, 72, 195, 13);
    // Windows' own faces (and Wine's) run wider than the designer's.
    for (QLabel* label : {Label1, Label2})
        fitInto(label, dialogFont());

    ComboBox2 = new QComboBox(this);
    ComboBox2->setEditable(false);
    for (const quorvel::LanguageChoice& choice : quorvel::kLanguageChoices)
        ComboBox2->addItem(qs(choice.name));
    ComboBox2->setCurrentIndex(0);
    ComboBox2->setGeometry(64, 96, 145, 21);
    Label2->setBuddy(ComboBox2);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(100, 140, 75, 25);
    Button1->setAutoDefault(false);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);

    // Orca reads a Qt combo box by its label alone and ignores its changes:
    // the choice goes in the description, read at the focus, and a change
    // made by the user is announced.
    auto* announcement = new Announcement(this);
    for (QComboBox* box : {ComboBox1, ComboBox2}) {
        box->setAccessibleDescription(box->currentText());
        connect(box, &QComboBox::currentTextChanged, box, &QWidget::setAccessibleDescription);
        connect(box, &QComboBox::activated, announcement,
                [box, announcement] { announcement->say(box->currentText()); });
    }

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Button1);
    ComboBox1->setFocus();
}

void TForm7::setMainForm(QWidget* form)
{
    m_mainForm = form;
}

void TForm7::Button1Click()
{
    guarded(m_services, [this] {
        quorvel::SettingsStore store(m_services.registry(), quorvel::kProgramKey);
        {
            // A "Location" stored without its "Lng" would never be asked again.
            quorvel::WriteBatch batch(m_services.registry());
            store.writeText(quorvel::kCommon, quorvel::value::kLocation,
                            ComboBox1->currentText().toStdString());
            const auto choice = static_cast<std::size_t>(ComboBox2->currentIndex());
            store.writeInteger(quorvel::kCommon, quorvel::value::kLanguage,
                               quorvel::kLanguageChoices.at(choice).code);
            batch.commit();
        }
        hide();
        showMainFormModally();
        close();
    });
}

void TForm7::showMainFormModally()
{
    if (m_mainForm == nullptr)
        return;
    QPointer<QWidget> form = m_mainForm;
    QEventLoop loop;
    new CloseWatcher(form, &loop);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    loop.exec();
    if (form && form->isHidden())
        form->setWindowModality(Qt::NonModal);
}

// A close from the window system stores nothing and, since this dialog is
// the program's main window on a first run, ends the program.
void TForm7::reject()
{
    QDialog::reject();
    close();
}
