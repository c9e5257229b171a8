/*
 * Plays a list of frames with a single-shot timer. Each timeout that moves to another frame calls
 * OnFrame and arms the timer again for the new frame's delay. Playback runs until the loop count
 * is spent or Animate is turned off.
 */
#include "platform/vcl/PictureAnimation.h"

#include <QImageReader>

#include <algorithm>

namespace vcl {

namespace {
// A delay of 0 or 10 ms is read as 100 ms, the pace pictures were made
// for; shorter timers would only burn processor time.
constexpr int defaultDelayMs = 100;
constexpr int shortestDelayMs = 20;
} // namespace

PictureAnimation::PictureAnimation(QList<PictureFrame> frames, int loops, QObject* parent)
    : QObject(parent), m_frames(std::move(frames)), m_loops(loops), m_timer(this)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
    schedule();
}

QList<PictureFrame> PictureAnimation::readFrames(QImageReader& reader)
{
    QList<PictureFrame> frames;
    if (!reader.supportsAnimation())
        return frames;
    QImage image;
    while (reader.read(&image))
        frames.append({image, reader.nextImageDelay()});
    return frames;
}

void PictureAnimation::SetSpeed(int percent)
{
    m_speed = std::max(1, percent);
    schedule();
}

void PictureAnimation::SetAnimate(bool on)
{
    m_animate = on;
    if (on)
        m_played = 0;
    schedule();
}

int PictureAnimation::CurrentDelay() const
{
    int delay = m_frames[m_current].delayMs;
    if (delay <= 10)
        delay = defaultDelayMs;
    // The 64-bit product keeps long delays from overflowing; 100 ms at Speed 200 gives 50 ms, and
    // at Speed 1000 the 10 ms result is raised to 20.
    return std::max(shortestDelayMs, int(qint64(delay) * 100 / m_speed));
}

void PictureAnimation::step()
{
    if (m_current + 1 < FrameCount())
        ++m_current;
    else if (m_loops < 0 || m_played < m_loops) {
        ++m_played;
        m_current = 0;
    } else
        return; // the last play ends on its last frame
    if (OnFrame)
        OnFrame();
    schedule();
}

void PictureAnimation::schedule()
{
    const bool more = m_current + 1 < FrameCount() || m_loops < 0 || m_played < m_loops;
    if (!m_animate || FrameCount() < 2 || !more) {
        m_timer.stop();
        return;
    }
    m_timer.start(CurrentDelay());
}

} // namespace vcl
