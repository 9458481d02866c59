// SPDX-License-Identifier: MIT
#include "windows/Statistics.h"

#include "desktop/dialog_look.h"

#include "clock.h"
#include "services.h"
#include "settings_store.h"
#include "store_rules.h"
#include "windows/guard.h"
#include "texts.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <string>

namespace texts = quorvel::texts;

using quorvel::kCommon;
using quorvel::kInit;
using quorvel::kUser;
namespace value = quorvel::value;

namespace {

// Covers rows 0 to 19 of m_rows: the 17 common-section values and the 3 user names. The 11 index
// rows after them are not reread after a reset.
constexpr int kRefreshedByReset = 20;

} // namespace

TForm3::TForm3(Services& services, QWidget* parent)
    : QDialog(parent, kDialogFlags)
    , m_services(services)
{
    setUpDialog(this, qs(texts::statistics::title), 275, 344);
    ignoreEscape(this);
    createControls();
}

void TForm3::createControls()
{
    // Every label is top-aligned, whatever horizontal alignment is asked for; bold ones get the
    // 11-point bold dialog font.
    const auto label = [this](const char* name, const QString& text, int x, int y, int w, int h,
                              Qt::Alignment align = Qt::AlignLeft, bool bold = false) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, w, h);
        l->setAlignment(align | Qt::AlignTop);
        if (bold)
            l->setFont(dialogFont(11, true));
        return l;
    };
    const auto caption = [&](const char* name, const QString& text, int y) {
        // Captions share column x 20 and width 97, so only their y differs.
        return label(name, text, 20, y, 97, 13, Qt::AlignLeft, true);
    };

    Label1 = caption("Label1", qs(texts::statistics::installed), 12);
    Label2 = caption("Label2", qs(texts::statistics::started), 32);
    Label3 = caption("Label3", qs(texts::statistics::launches), 56);
    Label4 = caption("Label4", qs(texts::statistics::requests), 76);
    Label5 = caption("Label5", qs(texts::statistics::yesAnswers), 100);
    Label6 = caption("Label6", qs(texts::statistics::noAnswers), 120);
    Label23 = caption("Label23", qs(texts::statistics::marker), 144);
    Label17 = label("Label17", qs(texts::statistics::owner), 0, 172, 275, 13, Qt::AlignHCenter, true);
    Label37 = label("Label37", qs(texts::statistics::index), 0, 260, 275, 13, Qt::AlignHCenter, true);

    // The date rows read: day at x 124, month 140, year 156, "@" at 188, then hour, ":", minute,
    // ":", second from x 208 to 248.
    const QString at = QStringLiteral("@");
    const QString colon = QStringLiteral(":");
    Label31 = label("Label31", at, 188, 12, 13, 13);
    Label32 = label("Label32", at, 188, 32, 13, 13);
    Label33 = label("Label33", colon, 223, 12, 4, 13);
    Label34 = label("Label34", colon, 243, 12, 4, 13);
    Label35 = label("Label35", colon, 223, 32, 4, 13);
    Label36 = label("Label36", colon, 243, 32, 4, 13);

    // These placeholder texts matter. fillRows uses each label's current text as the fallback, so
    // on the first display a value missing from the store shows as "00", "0000" or "65535".
    const QString twoZeros = QStringLiteral("00");
    const QString fourZeros = QStringLiteral("0000");
    const QString top = QStringLiteral("65535");
    Label7 = label("Label7", twoZeros, 124, 12, 17, 13);
    Label8 = label("Label8", twoZeros, 140, 12, 17, 13);
    Label9 = label("Label9", fourZeros, 156, 12, 25, 13);
    Label25 = label("Label25", twoZeros, 208, 12, 13, 13, Qt::AlignRight);
    Label26 = label("Label26", twoZeros, 228, 12, 13, 13, Qt::AlignHCenter);
    Label27 = label("Label27", twoZeros, 248, 12, 13, 13);
    Label10 = label("Label10", twoZeros, 124, 32, 17, 13);
    Label11 = label("Label11", twoZeros, 140, 32, 17, 13);
    Label12 = label("Label12", fourZeros, 156, 32, 25, 13);
    Label28 = label("Label28", twoZeros, 208, 32, 13, 13, Qt::AlignRight);
    Label29 = label("Label29", twoZeros, 228, 32, 13, 13, Qt::AlignHCenter);
    Label30 = label("Label30", twoZeros, 248, 32, 13, 13);
    Label13 = label("Label13", top, 124, 56, 30, 13);
    Label14 = label("Label14", top, 124, 76, 30, 13);
    Label15 = label("Label15", top, 124, 100, 30, 13);
    Label16 = label("Label16", top, 124, 120, 30, 13);
    Label24 = label("Label24", top, 124, 144, 33, 13);
    Label18 = label("Label18", qs(texts::surname), 56, 192, 177, 13);
    Label19 = label("Label19", qs(texts::name), 56, 212, 177, 13);
    Label20 = label("Label20", qs(texts::middlename), 56, 232, 177, 13);

    // Eleven index labels, 24 pixels apart from x 8 to x 248, named Label38 to Label48 to match
    // the members.
    QLabel** index[] = {&Label38, &Label39, &Label40, &Label41, &Label42, &Label43,
                        &Label44, &Label45, &Label46, &Label47, &Label48};
    for (int k = 0; k < 11; ++k) {
        const QByteArray name = "Label" + QByteArray::number(38 + k);
        *index[k] = label(name.constData(), QStringLiteral("100"), 8 + 24 * k, 280, 18, 13,
                          Qt::AlignHCenter);
    }

    // The order here carries meaning. The first 20 rows must be exactly the ones kRefreshedByReset
    // covers, so a new common or user row belongs before the index rows and needs that constant
    // raised.
    m_rows = {
        {kCommon, value::kStarted, Label13},
        {kCommon, value::kRequests, Label14},
        {kCommon, value::kYesAnswers, Label15},
        {kCommon, value::kNoAnswers, Label16},
        {kCommon, value::kMarker, Label24},
        {kCommon, value::kFirstStart.day, Label7},
        {kCommon, value::kFirstStart.month, Label8},
        {kCommon, value::kFirstStart.year, Label9},
        {kCommon, value::kLastStart.day, Label10},
        {kCommon, value::kLastStart.month, Label11},
        {kCommon, value::kLastStart.year, Label12},
        {kCommon, value::kFirstStart.hour, Label25},
        {kCommon, value::kFirstStart.minute, Label26},
        {kCommon, value::kFirstStart.second, Label27},
        {kCommon, value::kLastStart.hour, Label28},
        {kCommon, value::kLastStart.minute, Label29},
        {kCommon, value::kLastStart.second, Label30},
        {kUser, value::kSurname, Label18},
        {kUser, value::kName, Label19},
        {kUser, value::kMiddlename, Label20},
    };
    // Index rows are appended last, with value names indexName(1) to indexName(11).
    for (int k = 0; k < 11; ++k)
        m_rows.push_back({kInit, value::indexName(k + 1), *index[k]});

    Button1 = new QPushButton(qs(texts::statistics::reset), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(20, 308, 73, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    Button2 = new QPushButton(QStringLiteral("OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(184, 308, 73, 25);
    Button2->setDefault(true);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    setTabOrder(Button1, Button2);
    Button2->setFocus();
}

void TForm3::fillRows(quorvel::SettingsStore& store, const ValueRow* first, const ValueRow* last)
{
    for (const ValueRow* row = first; row != last; ++row) {
        // The fallback is what the label shows now. After the first display, a missing entry
        // therefore keeps the last value read rather than the constructor text.
        const std::string fallback = row->label->text().toStdString();
        // Store text is converted as UTF-8.
        row->label->setText(QString::fromStdString(store.readText(row->section, row->name, fallback)));
    }
}

void TForm3::FormShow()
{
    guarded(m_services, [this] {
        quorvel::SettingsStore store(m_services.registry(), quorvel::kProgramKey);
        // Every row, index included, is reread on each show made by the program.
        fillRows(store, m_rows.data(), m_rows.data() + m_rows.size());
    });
}

void TForm3::Button1Click()
{
    guarded(m_services, [this] {
        quorvel::SettingsStore store(m_services.registry(), quorvel::kProgramKey);
        quorvel::WriteBatch batch(m_services.registry());
        // The reset and its writes go out in one committed batch, stamped with the clock's current
        // time.
        quorvel::resetStatistics(store, m_services.clock().now());
        batch.commit();

        // Only the common and user rows are reread. The index labels are set to "0" directly
        // below, without reading the store.
        fillRows(store, m_rows.data(), m_rows.data() + kRefreshedByReset);
        for (QLabel* l : {Label38, Label39, Label40, Label41, Label42, Label43, Label44, Label45,
                          Label46, Label47, Label48})
            l->setText(QStringLiteral("0"));
    });
}

void TForm3::Button2Click()
{
    accept();
}

void TForm3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show, from the window system, does not reread the store.
    if (!event->spontaneous())
        FormShow();
}
