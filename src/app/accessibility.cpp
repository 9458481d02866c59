// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include "gauge.h"
#include "updown.h"

#include <QAccessibleWidget>

namespace {

// A bare top-level QWidget would be a "filler", which screen readers do not
// announce as a window when it gets the focus.
class MainWindowAccessible : public QAccessibleWidget {
public:
    explicit MainWindowAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Window)
    {
    }
};

// Presents a CGauge as a progress bar whose value readers can read but never change; the same
// object serves as both the widget interface and the value interface.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(CGauge* gauge)
        : QAccessibleWidget(gauge, QAccessible::ProgressBar)
    {
    }

    // Hands out this object for the value interface and leaves every other interface type to the
    // base class.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    // The value text adds a percent sign, so progress 42 reads as "42%"; every other text comes
    // from the base class.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(gauge()->progress()) + QLatin1Char('%');
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return gauge()->progress(); }
    // The program alone moves the gauge.
    void setCurrentValue(const QVariant&) override {}
    // The range is fixed at 0 to 100, whatever the gauge itself allows.
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // The cast relies on the factory building this only for objects whose class name is CGauge.
    CGauge* gauge() const { return static_cast<CGauge*>(widget()); }
};

// Presents an UpDown as a spin box whose value readers can both read and set.
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDown* upDown)
        : QAccessibleWidget(upDown, QAccessible::SpinBox)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(upDown()->position());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return upDown()->position(); }
    // Requests to set the value are dropped while the control is disabled.
    void setCurrentValue(const QVariant& value) override
    {
        // As the arrows: not while a run has disabled the control.
        if (upDown()->isEnabled())
            upDown()->userSetPosition(value.toInt());
    }
    // Unlike the gauge, the range follows the control's own minimum and maximum.
    QVariant maximumValue() const override { return upDown()->maximum(); }
    QVariant minimumValue() const override { return upDown()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    UpDown* upDown() const { return static_cast<UpDown*>(widget()); }
};

// Qt asks this factory about each object and matches on the exact class name; returning nullptr
// leaves the object to Qt's default interfaces.
QAccessibleInterface* programWidget(const QString& className, QObject* object)
{
    if (className == QLatin1String("TForm1"))
        return new MainWindowAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("CGauge"))
        return new GaugeAccessible(static_cast<CGauge*>(object));
    if (className == QLatin1String("UpDown"))
        return new UpDownAccessible(static_cast<UpDown*>(object));
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // Guards against registering the factory a second time when this is called more than once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programWidget);
}
