// SPDX-License-Identifier: MIT
#include "desktop/accessibility.h"

#include "widgets/gauge.h"
#include "widgets/updown.h"

#include <QAccessibleWidget>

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

QAccessibleInterface* programWidget(const QString& className, QObject* object)
{
    // A bare top-level QWidget would be a "filler", which screen readers do
    // not present as a window.
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("CGauge"))
        return new GaugeAccessible(static_cast<CGauge*>(object));
    if (className == QLatin1String("UpDown"))
        return new UpDownAccessible(static_cast<UpDown*>(object));
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programWidget);
}
