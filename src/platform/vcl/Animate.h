#pragma once
// TAnimate: plays the frames of an animated picture file (GIF, animated PNG
// or WebP) in a box, each for its own delay: all of them while Active, or a
// range a given number of times with Play. Frames count from 1. Video clips
// (AVI) are no picture files: opening one says so and points to the media
// player.
#include "platform/vcl/PictureAnimation.h"
#include "platform/vcl/WinControl.h"

class QLabel;

namespace vcl {

class TAnimate : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TAnimate(TComponent* owner);

    QString FileName() const { return m_fileName; }
    // Loads the frames; std::runtime_error naming the file when it holds
    // no picture. An empty name closes the animation.
    void SetFileName(const QString& fileName);
    bool Active() const { return m_playing; }
    void SetActive(bool active);
    int FrameCount() const { return int(m_frames.size()); }
    int FrameWidth() const;
    int FrameHeight() const;
    int StartFrame() const { return m_startFrame; }
    void SetStartFrame(int frame) { m_startFrame = frame; }
    // 0: the last frame.
    int StopFrame() const { return m_stopFrame ? m_stopFrame : FrameCount(); }
    void SetStopFrame(int frame) { m_stopFrame = frame; }
    // 0: for ever.
    int Repetitions() const { return m_repetitions; }
    void SetRepetitions(int count) { m_repetitions = std::max(0, count); }
    bool Center() const { return m_center; }
    void SetCenter(bool center);
    // The frame shown, from 1; 0 when nothing is open.
    int CurrentFrame() const { return m_frames.isEmpty() ? 0 : m_current + 1; }

    // Plays frames `from` to `to` `count` times (0: for ever).
    void Play(int from, int to, int count);
    void Stop();
    // Stops and shows the start frame.
    void Reset();
    void Seek(int frame);

    TNotifyEvent OnOpen;
    TNotifyEvent OnClose;
    TNotifyEvent OnStart;
    TNotifyEvent OnStop;

private:
    QLabel* Box() const;
    void show(int index);
    void step();
    int checkedFrame(int frame) const;

    QString m_fileName;
    QList<PictureFrame> m_frames;
    QTimer m_timer; // a child, so that tests can find and fire it
    int m_current = 0;
    int m_from = 0;
    int m_to = 0;
    int m_playsLeft = 0; // 0: for ever
    int m_startFrame = 1;
    int m_stopFrame = 0;
    int m_repetitions = 0;
    bool m_center = true;
    bool m_playing = false;
};

} // namespace vcl
