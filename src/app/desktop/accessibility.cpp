// SPDX-License-Identifier: MIT
#include "desktop/accessibility.h"

#include "widgets/gauge.h"
#include "widgets/updown.h"

#include <QAccessibleWidget>

namespace {
constexpr const char* kDecorative = "quorvelDecorative";
}

namespace {

// A widget that shows a whole number within a range.
class ValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? QString::number(currentValue().toInt())
                                       : QAccessibleWidget::text(t);
    }

    QVariant minimumStepSize() const override { return 1; }
};

class GaugeAccessible : public ValueAccessible {
public:
    explicit GaugeAccessible(CGauge* gauge)
        : ValueAccessible(gauge, QAccessible::ProgressBar)
    {
    }

    QVariant currentValue() const override { return gauge()->progress(); }
    // The program alone moves the gauge.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }

private:
    CGauge* gauge() const { return static_cast<CGauge*>(widget()); }
};

class UpDownAccessible : public ValueAccessible {
public:
    explicit UpDownAccessible(UpDown* upDown)
        : ValueAccessible(upDown, QAccessible::SpinBox)
    {
    }

    QVariant currentValue() const override { return upDown()->position(); }
    void setCurrentValue(const QVariant& value) override
    {
        // As the arrows: not while a run has disabled the control.
        if (upDown()->isEnabled())
            upDown()->userSetPosition(value.toInt());
    }
    QVariant maximumValue() const override { return upDown()->maximum(); }
    QVariant minimumValue() const override { return upDown()->minimum(); }

private:
    UpDown* upDown() const { return static_cast<UpDown*>(widget()); }
};

// The main window without its decoration.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    int childCount() const override { return int(offered().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = offered();
        return index >= 0 && index < children.size()
            ? QAccessible::queryAccessibleInterface(children.at(index))
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(offered().indexOf(child->object())) : -1;
    }

private:
    QList<QWidget*> offered() const
    {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !child->property(kDecorative).toBool())
                children.append(child);
        }
        return children;
    }
};

QAccessibleInterface* programWidget(const QString& className, QObject* object)
{
    // A bare top-level QWidget would be a "filler", which screen readers do
    // not present as a window.
    if (className == QLatin1String("TForm1"))
        return new WindowAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("Announcement"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    if (className == QLatin1String("CGauge"))
        return new GaugeAccessible(static_cast<CGauge*>(object));
    if (className == QLatin1String("UpDown"))
        return new UpDownAccessible(static_cast<UpDown*>(object));
    return nullptr;
}

// A reader that hears from a control of a hidden window asks for its state
// and keeps "not showing" long after the window has come up (Orca did, for
// the main window of a first run). Such events tell a reader nothing.
void forwardWhileShown(QAccessibleEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(event->object());
    if (widget && !widget->isWindow() && !widget->window()->isVisible())
        return;
    // The default handler is the platform's bridge; it runs while none is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(forwardWhileShown);
}

} // namespace

void installAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programWidget);
    QAccessible::installUpdateHandler(forwardWhileShown);
}

void hideFromReaders(QWidget* widget)
{
    widget->setProperty(kDecorative, true);
}

void announceShowing(QWidget* window)
{
    for (QObject* object : window->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || !child->isVisible() || child->property(kDecorative).toBool())
            continue;
        QAccessibleEvent shown(child, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

Announcement::Announcement(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // One pixel that paints nothing: readers skip what has no size.
    resize(1, 1);
    hide();
}

void Announcement::say(const QString& text)
{
    clear();
    setAccessibleName(text);
    show();
}

void Announcement::clear()
{
    hide();
}
