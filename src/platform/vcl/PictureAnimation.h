#pragma once
// The frames of an animated picture (a GIF of more than one frame) and the
// timer that steps through them, each shown for its own delay. A still
// picture has none of this: TPicture makes one only for several frames.
#include <QImage>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class QImageReader;

namespace vcl {

struct PictureFrame {
    QImage image;
    int delayMs = 0;
};

class PictureAnimation : public QObject {
    Q_OBJECT
public:
    // loops as the image reader counts them: -1 for ever, n repeats after
    // the first play.
    PictureAnimation(QList<PictureFrame> frames, int loops, QObject* parent = nullptr);

    // All frames of an animated reader's picture; empty for a still one.
    static QList<PictureFrame> readFrames(QImageReader& reader);

    int FrameCount() const { return int(m_frames.size()); }
    int CurrentFrame() const { return m_current; }
    const QImage& CurrentImage() const { return m_frames[m_current].image; }
    const QList<PictureFrame>& Frames() const { return m_frames; }
    int Loops() const { return m_loops; }

    // Percent of the normal pace: 200 plays twice as fast.
    int Speed() const { return m_speed; }
    void SetSpeed(int percent);
    bool Animate() const { return m_animate; }
    void SetAnimate(bool on);
    // How long the current frame stays, at the current speed.
    int CurrentDelay() const;

    // Called after every frame change.
    std::function<void()> OnFrame;

private:
    void step();
    void schedule();

    QList<PictureFrame> m_frames;
    int m_loops;
    int m_played = 0;
    int m_current = 0;
    int m_speed = 100;
    bool m_animate = true;
    QTimer m_timer; // a child, so that tests can find and fire it
};

} // namespace vcl
