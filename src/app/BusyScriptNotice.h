#pragma once
// Lets the user stop a script that keeps the program busy (an endless loop in
// a click procedure): once a script has run for `after` without a break, a
// small notice appears with a "Stop script" button (Esc does the same), the
// program's windows are repainted while the script runs on, and a stop ends
// the script with its "The script was stopped" error; the program goes on.
// It works through the pulses a ScriptWatchdog asks the running script for.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdint>

class QDialog;

namespace zentra {

class BusyScriptNotice : public QObject {
    Q_OBJECT
public:
    explicit BusyScriptNotice(std::chrono::milliseconds after);
    ~BusyScriptNotice() override;
    BusyScriptNotice(const BusyScriptNotice&) = delete;
    BusyScriptNotice& operator=(const BusyScriptNotice&) = delete;

    // The notice while it is shown, else null.
    QDialog* notice() const;

private:
    using Clock = std::chrono::steady_clock;
    void pulse();
    void show();
    void hideOnceTheRunEnds();

    const std::chrono::milliseconds after_;
    uint32_t run_ = 0;
    Clock::time_point busySince_, lastPulse_;
    bool inPulse_ = false;
    QPointer<QDialog> notice_;
    QTimer runEnded_;
};

} // namespace zentra
