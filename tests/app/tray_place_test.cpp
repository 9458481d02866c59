// SPDX-License-Identifier: MIT
#include "desktop/tray_place.h"

#include <QtTest>

#include <functional>

namespace {

// Gives each place its enumerator name for the step text; a value outside the six listed gives
// "?".
const char* name(TrayPlace place)
{
    switch (place) {
    case TrayPlace::Shown: return "Shown";
    case TrayPlace::InArea: return "InArea";
    case TrayPlace::Pending: return "Pending";
    case TrayPlace::PendingBeforeWindowManager: return "PendingBeforeWindowManager";
    case TrayPlace::AreaLost: return "AreaLost";
    case TrayPlace::AreaLostBeforeWindowManager: return "AreaLostBeforeWindowManager";
    }
    return "?";
}

// The same mapping for the window's action, with "?" for any unlisted value.
const char* name(TrayAct act)
{
    switch (act) {
    case TrayAct::None: return "None";
    case TrayAct::Hide: return "Hide";
    case TrayAct::Minimise: return "Minimise";
    case TrayAct::MoveToArea: return "MoveToArea";
    case TrayAct::MoveToAreaLater: return "MoveToAreaLater";
    case TrayAct::MinimiseLater: return "MinimiseLater";
    }
    return "?";
}

// Turns a step into "place, act", for example "Pending, MinimiseLater", so steps are compared as
// strings and a failure shows both halves by name.
QString text(TrayStep step)
{
    return QStringLiteral("%1, %2").arg(QLatin1String(name(step.place)), QLatin1String(name(step.act)));
}

using P = TrayPlace;
using A = TrayAct;
namespace tp = tray_place;

// The event with its facts, applied to the row's place.
using Event = std::function<TrayStep(TrayPlace)>;

// Binds the event's facts now and takes the starting place later, so one Row holds a full call:
// hiddenWith(false, true) applied to Shown calls tp::hidden(Shown, false, true).
Event hiddenWith(bool area, bool noWindowManager)
{
    return [=](P from) { return tp::hidden(from, area, noWindowManager); };
}
// Forwards minimised, area and minimiseSeen to stateChanged in the same order.
Event stateWith(bool minimised, bool area, bool minimiseSeen)
{
    return [=](P from) { return tp::stateChanged(from, minimised, area, minimiseSeen); };
}
// Forwards area, early and minimisedOrUnseen to areaChanged in the same order.
Event areaWith(bool area, bool early, bool minimisedOrUnseen)
{
    return [=](P from) { return tp::areaChanged(from, area, early, minimisedOrUnseen); };
}

// One case: its tag, the starting place, the event applied to that place and the expected
// resulting step.
struct Row {
    const char* name;
    TrayPlace from;
    Event event;
    TrayStep to;
};

} // namespace

// Lets a whole Row travel as the single data column.
Q_DECLARE_METATYPE(Row)

class TrayPlaceTest : public QObject {
    Q_OBJECT

private slots:
    // Every way the window's place changes, and what the window then does.
    void steps_data()
    {
        QTest::addColumn<Row>("row");
        // restored and broughtBack depend on the place alone, so they need no factory for facts.
        const Event restoredFromIcon = [](P from) { return tp::restored(from); };
        const Event broughtBack = [](P from) { return tp::broughtBack(from); };
        // Many rows come in pairs: the plain place and its BeforeWindowManager form, or a Pending
        // window and one that lost its area, so both members of each pair are checked against the
        // same event.
        const Row rows[] = {
            {"hide with an area", P::Shown, hiddenWith(true, false), {P::InArea, A::Hide}},
            {"hide without an area", P::Shown, hiddenWith(false, false), {P::Pending, A::Minimise}},
            {"hide without an area or window manager",
             P::Shown,
             hiddenWith(false, true),
             {P::PendingBeforeWindowManager, A::Minimise}},
            {"hide of a pending window once an area is there",
             P::Pending,
             hiddenWith(true, false),
             {P::InArea, A::Hide}},
            {"hide after the area was lost keeps waiting for any area",
             P::AreaLost,
             hiddenWith(false, false),
             {P::AreaLost, A::Minimise}},
            {"the same without a window manager",
             P::AreaLost,
             hiddenWith(false, true),
             {P::AreaLostBeforeWindowManager, A::Minimise}},
            {"restore from the area", P::InArea, restoredFromIcon, {P::Shown, A::None}},
            {"restore of a window that lost its area",
             P::AreaLost,
             restoredFromIcon,
             {P::Shown, A::None}},
            {"window manager adopts a pending window",
             P::PendingBeforeWindowManager,
             stateWith(false, false, true),
             {P::Pending, A::MinimiseLater}},
            {"window manager adopts a window that lost its area",
             P::AreaLostBeforeWindowManager,
             stateWith(false, false, true),
             {P::AreaLost, A::MinimiseLater}},
            {"user restores a pending window",
             P::Pending,
             stateWith(false, false, true),
             {P::Shown, A::None}},
            {"user restores a window that lost its area",
             P::AreaLost,
             stateWith(false, true, true),
             {P::Shown, A::None}},
            {"a restore the platform does not report",
             P::Pending,
             stateWith(false, false, false),
             {P::Pending, A::None}},
            {"user brings back a pending window the platform kept minimised in silence",
             P::Pending,
             broughtBack,
             {P::Shown, A::None}},
            {"the same after the area was lost", P::AreaLost, broughtBack, {P::Shown, A::None}},
            {"a focus on a window in the area changes nothing", P::InArea, broughtBack, {P::InArea, A::None}},
            {"minimised in the area", P::InArea, stateWith(true, true, true), {P::InArea, A::None}},
            {"user minimises without an area",
             P::Shown,
             stateWith(true, false, true),
             {P::Pending, A::None}},
            {"minimised again after the area was lost",
             P::AreaLost,
             stateWith(true, false, true),
             {P::AreaLost, A::None}},
            {"user minimises with an area",
             P::Shown,
             stateWith(true, true, true),
             {P::Shown, A::MoveToAreaLater}},
            {"area goes with the window in it",
             P::InArea,
             areaWith(false, false, false),
             {P::AreaLost, A::Minimise}},
            {"area goes with the window shown",
             P::Shown,
             areaWith(false, true, false),
             {P::Shown, A::None}},
            {"early area takes a pending window",
             P::Pending,
             areaWith(true, true, true),
             {P::Pending, A::MoveToArea}},
            {"early area, window adopted before its window manager",
             P::PendingBeforeWindowManager,
             areaWith(true, true, true),
             {P::PendingBeforeWindowManager, A::MoveToArea}},
            {"late area leaves a pending window",
             P::Pending,
             areaWith(true, false, true),
             {P::Pending, A::None}},
            {"early area leaves a window no longer minimised",
             P::Pending,
             areaWith(true, true, false),
             {P::Pending, A::None}},
            {"late area takes back a window that lost its area",
             P::AreaLost,
             areaWith(true, false, true),
             {P::AreaLost, A::MoveToArea}},
            {"early area leaves a shown window",
             P::Shown,
             areaWith(true, true, true),
             {P::Shown, A::None}},
        };
        // Each row's name becomes its data tag, which is what a failure report shows.
        for (const Row& row : rows)
            QTest::newRow(row.name) << row;
    }
    void steps()
    {
        QFETCH(Row, row);
        // The event runs on the row's starting place; both steps are compared as text, so place
        // and act must both match.
        QCOMPARE(text(row.event(row.from)), text(row.to));
    }

    // Every enumerator is checked: pending must be false for Shown and InArea and true for the
    // four waiting places.
    void pendingPlaces()
    {
        QVERIFY(!tp::pending(P::Shown));
        QVERIFY(!tp::pending(P::InArea));
        // QVERIFY2 names the place whose check failed.
        for (P place :
             {P::Pending, P::PendingBeforeWindowManager, P::AreaLost, P::AreaLostBeforeWindowManager})
            QVERIFY2(tp::pending(place), name(place));
    }
};

// No application object is created, since these tests only call tray_place functions and build no
// widgets.
QTEST_APPLESS_MAIN(TrayPlaceTest)
#include "tray_place_test.moc"
