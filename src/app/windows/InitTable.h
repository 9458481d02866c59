// SPDX-License-Identifier: MIT
// TForm4, the regeneration dialog of the initializer index: eleven gauges.
#pragma once

#include <QDialog>
#include <QTimer>

#include <array>
#include <cstdint>

class CGauge;
class QLabel;
class QPushButton;
class Services;

// The initializer regeneration dialog: eleven gauges that wander for 256
// seconds and become the new index when stored.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    // Builds every widget and connects the twelve timers. Only a reference to services is kept, so
    // services must outlive the dialog.
    explicit TForm4(Services& services, QWidget* parent = nullptr);

    // Also false while the interrupt question is open, because every timer is paused then.
    bool regenerationRunning() const { return Timer12.isActive(); }
    // 0 before a run. During a run it counts down from 255 to 0, once per second.
    std::uint8_t countdown() const { return m_countdown; }
    // These accessors take 1-based indices, 1 to 11 (timer up to 12). array::at throws
    // std::out_of_range outside that range.
    std::int8_t gaugePosition(int i) const { return m_positions.at(i - 1); }
    // In milliseconds, as drawn by the last start or the last finished pass of that gauge.
    int stepInterval(int i) const { return m_intervals.at(i - 1); }

    CGauge* gauge(int i) const { return m_gauges.at(i - 1); }
    QLabel* label(int i) const { return m_labels.at(i - 1); }
    QTimer& timer(int i) { return *m_timers.at(i - 1); }

    // These are the same widgets as m_gauges, in the same order.
    CGauge* CGauge1;
    CGauge* CGauge2;
    CGauge* CGauge3;
    CGauge* CGauge4;
    CGauge* CGauge5;
    CGauge* CGauge6;
    CGauge* CGauge7;
    CGauge* CGauge8;
    CGauge* CGauge9;
    CGauge* CGauge10;
    CGauge* CGauge11;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QPushButton* Button1;
    QPushButton* Button3;

    QTimer Timer1;
    QTimer Timer2;
    QTimer Timer3;
    QTimer Timer4;
    QTimer Timer5;
    QTimer Timer6;
    QTimer Timer7;
    QTimer Timer8;
    QTimer Timer9;
    QTimer Timer10;
    QTimer Timer11;
    // Timer12 is the one-second countdown; Timer1 to Timer11 each step the gauge of the same
    // number.
    QTimer Timer12;

public slots:
    void FormShow();
    void Button1Click();
    void Button3Click();
    // Each of these slots passes its own 1-based index to gaugeTick.
    void Timer1Timer() { gaugeTick(1); }
    void Timer2Timer() { gaugeTick(2); }
    void Timer3Timer() { gaugeTick(3); }
    void Timer4Timer() { gaugeTick(4); }
    void Timer5Timer() { gaugeTick(5); }
    void Timer6Timer() { gaugeTick(6); }
    void Timer7Timer() { gaugeTick(7); }
    void Timer8Timer() { gaugeTick(8); }
    void Timer9Timer() { gaugeTick(9); }
    void Timer10Timer() { gaugeTick(10); }
    void Timer11Timer() { gaugeTick(11); }
    void Timer12Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void gaugeTick(int i);
    void startRegeneration();
    void interruptRegeneration();
    void abandonRegeneration();
    void setAllTimers(bool on);
    void loadGauges();

    Services& m_services;
    std::array<CGauge*, 11> m_gauges{};
    std::array<QLabel*, 11> m_labels{};
    std::array<QTimer*, 12> m_timers{};
    // Step position per gauge. gaugeTick moves it from 0 up to 101 and back to 1, well inside
    // int8.
    std::array<std::int8_t, 11> m_positions{};
    std::array<int, 11> m_intervals{};
    // Unsigned 8-bit, so decrementing from 0 wraps to 255.
    std::uint8_t m_countdown = 0;
};
