// SPDX-License-Identifier: MIT
#include "windows/FirstTime.h"

#include "desktop/design_fonts.h"
#include "desktop/dialog_look.h"

#include "services.h"
#include "settings_store.h"
#include "windows/guard.h"
#include "texts.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace texts = quorvel::texts;

namespace {

// This dialog spells the key its own way; the store treats it as the same key.
constexpr const char* kOwnKey = "Software\\Quorvel";
// The 61-pixel drawing fits the picture box exactly; the 64 one is scaled.
constexpr const char* kIcons[] = {":/icons/quorvel-61.png", ":/icons/quorvel-64.png"};

} // namespace

TForm2::TForm2(Services& services, QWidget* parent)
    : QDialog(parent, kDialogFlags)
    , m_services(services)
{
    // The dialog is 403×213.
    setUpDialog(this, qs(texts::personalisation::title), 403, 213);
    ignoreEscape(this);

    Image1 = new QLabel(this);
    Image1->setGeometry(12, 16, 61, 61);
    Image1->setAlignment(Qt::AlignCenter);
    // The paths are tried in order and the first one that loads wins. If none loads, the picture
    // stays empty and the window icon is left unchanged.
    for (const char* path : kIcons) {
        const QPixmap icon(QString::fromUtf8(path));
        if (icon.isNull())
            continue;
        // The 61-pixel file keeps its size; the 64-pixel one is scaled down to fit while keeping
        // its aspect ratio.
        Image1->setPixmap(icon.scaled(61, 61, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        setWindowIcon(QIcon(icon));
        break;
    }

    Label1 = new QLabel(qs(texts::personalisation::request), this);
    Label1->setGeometry(88, 24, 301, 45);
    Label1->setFont(dialogFont(11, true));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    // Each caption is 13 px high and ends 3 px above its edit: 104 − 3 − 13 = 88, so the caption
    // covers rows 88–100 and the edit starts at 104.
    const auto labeledEdit = [this](const QString& caption, int x, QLabel*& label) {
        auto* edit = new QLineEdit(this);
        edit->setGeometry(x, 104, 121, 21);
        label = new QLabel(caption, this);
        label->setFont(dialogFont(11, true));
        label->setGeometry(x, 104 - 3 - 13, 121, 13);
        // With the edit as buddy, the caption's mnemonic moves focus into the edit.
        label->setBuddy(edit);
        return edit;
    };
    // The three 121-wide columns at x 12, 140 and 268 leave 7-pixel gaps between them.
    LabeledEdit1 = labeledEdit(qs(texts::surname), 12, LabeledEdit1Label);
    LabeledEdit2 = labeledEdit(qs(texts::name), 140, LabeledEdit2Label);
    LabeledEdit3 = labeledEdit(qs(texts::middlename), 268, LabeledEdit3Label);

    Label2 = new QLabel(qs(texts::personalisation::optional), this);
    Label2->setFont(designFont(DesignFace::TimesNewRoman, 11, false, true));
    Label2->setGeometry(164, 148, 226, 14);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(152, 176, 121, 25);
    // As the default button, OK is pressed by Enter in any of the edits.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    // Tab moves from surname to name to middle name, then to OK.
    setTabOrder(LabeledEdit1, LabeledEdit2);
    setTabOrder(LabeledEdit2, LabeledEdit3);
    setTabOrder(LabeledEdit3, Button1);
    LabeledEdit1->setFocus();
}

void TForm2::Button1Click()
{
    // The whole save runs inside guarded with the services.
    guarded(m_services, [this] {
        quorvel::SettingsStore store(m_services.registry(), kOwnKey);
        const QString surname = LabeledEdit1->text();
        const QString name = LabeledEdit2->text();
        const QString middlename = LabeledEdit3->text();
        // One owner, one rewrite: never a new surname beside the old names.
        quorvel::WriteBatch batch(m_services.registry());
        // All three fields are written even when empty, so an empty field overwrites an earlier
        // stored value.
        store.writeText(quorvel::kUser, quorvel::value::kSurname, surname.toStdString());
        store.writeText(quorvel::kUser, quorvel::value::kName, name.toStdString());
        store.writeText(quorvel::kUser, quorvel::value::kMiddlename, middlename.toStdString());
        // The personalised code is written only when all three fields are filled. A partly filled
        // form stores the names but not the code.
        if (!surname.isEmpty() && !name.isEmpty() && !middlename.isEmpty())
            store.writeInteger(quorvel::kCommon, quorvel::value::kReg, quorvel::code::kPersonalised);
        // The dialog closes only after commit returns.
        batch.commit();
        accept();
    });
}
