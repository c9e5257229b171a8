#include "app/BusyScriptNotice.h"

#include "platform/pascal/Engine.h"
#include "platform/pascal/ScriptPulse.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentra {

namespace {

// Pulses come every few dozen milliseconds while a script runs its own code; a
// longer gap means it waited (a message box, a query), which is not busy.
constexpr std::chrono::milliseconds kLongestGap{1000};

} // namespace

BusyScriptNotice::BusyScriptNotice(std::chrono::milliseconds after) : after_(after)
{
    pascal::setPulseHandler([this] { pulse(); });
    runEnded_.setInterval(100);
    connect(&runEnded_, &QTimer::timeout, this, &BusyScriptNotice::hideOnceTheRunEnds);
}

BusyScriptNotice::~BusyScriptNotice()
{
    pascal::setPulseHandler({});
    delete notice_;
}

QDialog* BusyScriptNotice::notice() const
{
    return notice_ && notice_->isVisible() ? notice_.data() : nullptr;
}

void BusyScriptNotice::pulse()
{
    if (inPulse_)
        return;
    const Clock::time_point now = Clock::now();
    const uint32_t run = pascal::currentScriptRun();
    if (run != run_ || now - lastPulse_ > kLongestGap) {
        run_ = run;
        busySince_ = now;
    }
    lastPulse_ = now;
    if (now - busySince_ < after_)
        return;
    inPulse_ = true;
    show();
    QCoreApplication::processEvents();
    inPulse_ = false;
}

void BusyScriptNotice::show()
{
    if (!notice_) {
        notice_ = new QDialog;
        notice_->setObjectName(QStringLiteral("BusyScriptNotice"));
        notice_->setWindowTitle(QCoreApplication::applicationName());
        auto* layout = new QVBoxLayout(notice_);
        layout->addWidget(new QLabel(
            QStringLiteral("A script has been busy for a while and the program cannot be used until it ends.")));
        auto* buttons = new QDialogButtonBox(notice_);
        QPushButton* stop = buttons->addButton(QStringLiteral("Stop script"), QDialogButtonBox::RejectRole);
        stop->setObjectName(QStringLiteral("StopScript"));
        layout->addWidget(buttons);
        // Esc and closing the notice reject it too.
        connect(notice_, &QDialog::rejected, notice_, [] { pascal::requestInterrupt(); });
        connect(buttons, &QDialogButtonBox::rejected, notice_, &QDialog::reject);
        // The script holds the program: other windows take no input meanwhile,
        // so nothing else starts inside the busy script.
        notice_->setWindowModality(Qt::ApplicationModal);
    }
    if (!notice_->isVisible()) {
        notice_->show();
        notice_->raise();
        notice_->activateWindow();
        runEnded_.start();
    }
}

void BusyScriptNotice::hideOnceTheRunEnds()
{
    if (pascal::currentScriptRun() == run_ && run_ != 0)
        return;
    runEnded_.stop();
    if (notice_)
        notice_->hide();
}

} // namespace zentra
