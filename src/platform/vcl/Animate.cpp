#include "platform/vcl/Animate.h"

#include "platform/rtl/PathLookup.h"
#include "platform/vcl/ClassBuilder.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <stdexcept>

namespace vcl {

const ClassInfo& TAnimate::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TAnimate>("TAnimate", &TWinControl::staticClassInfo())
            .property("Active", &TAnimate::Active, &TAnimate::SetActive)
            .property("Center", &TAnimate::Center, &TAnimate::SetCenter)
            .property("FileName", &TAnimate::FileName, &TAnimate::SetFileName)
            .readOnly("FrameCount", &TAnimate::FrameCount)
            .readOnly("FrameHeight", &TAnimate::FrameHeight)
            .readOnly("FrameWidth", &TAnimate::FrameWidth)
            .property("Repetitions", &TAnimate::Repetitions, &TAnimate::SetRepetitions)
            .property("StartFrame", &TAnimate::StartFrame, &TAnimate::SetStartFrame)
            .property("StopFrame", &TAnimate::StopFrame, &TAnimate::SetStopFrame)
            .method("Play", "procedure Play(FromFrame, ToFrame: Word; Count: Integer)",
                    [](TAnimate& a, QVariantList& args) {
                        a.Play(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt());
                        return QVariant();
                    })
            .method("Stop", "procedure Stop", [](TAnimate& a, QVariantList&) { a.Stop(); return QVariant(); })
            .method("Reset", "procedure Reset", [](TAnimate& a, QVariantList&) { a.Reset(); return QVariant(); })
            .method("Seek", "procedure Seek(Frame: SmallInt)",
                    [](TAnimate& a, QVariantList& args) { a.Seek(args.value(0).toInt()); return QVariant(); })
            .event("OnClose", &TAnimate::OnClose)
            .event("OnOpen", &TAnimate::OnOpen)
            .event("OnStart", &TAnimate::OnStart)
            .event("OnStop", &TAnimate::OnStop)
            .creatable()
            .build();
    return info;
}

TAnimate::TAnimate(TComponent* owner) : TWinControl(owner, new QLabel), m_timer(this)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
    Box()->setAlignment(Qt::AlignCenter);
    SetWidth(100);
    SetHeight(80);
}

QLabel* TAnimate::Box() const
{
    return static_cast<QLabel*>(Widget());
}

void TAnimate::SetFileName(const QString& fileName)
{
    if (fileName == m_fileName)
        return;
    Stop();
    const bool wasOpen = !m_frames.isEmpty();
    m_frames.clear();
    m_fileName.clear();
    Box()->clear();
    if (wasOpen && OnClose)
        OnClose(this);
    if (fileName.isEmpty())
        return;
    const QString path = QString::fromStdString(rtl::findPathIgnoringCase(fileName.toStdU16String()));
    if (!QFileInfo(path).isFile())
        throw std::runtime_error("Cannot open file \"" + fileName.toStdString() + "\"");
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QList<PictureFrame> frames = reader.supportsAnimation() ? PictureAnimation::readFrames(reader) : QList<PictureFrame>();
    if (frames.isEmpty()) {
        QImageReader still(path);
        still.setDecideFormatFromContent(true);
        const QImage image = still.read();
        if (image.isNull()) {
            const QString suffix = QFileInfo(path).suffix().toLower();
            const std::string hint = suffix == QLatin1String("avi")
                ? " It is a video clip: an animation plays animated GIF, PNG or WebP pictures; TMediaPlayer plays video."
                : " An animation plays animated GIF, PNG or WebP pictures.";
            throw std::runtime_error("The file \"" + fileName.toStdString() + "\" holds no picture." + hint);
        }
        frames.append({image, 0});
    }
    m_frames = frames;
    m_fileName = fileName;
    show(0);
    if (OnOpen)
        OnOpen(this);
}

void TAnimate::SetActive(bool active)
{
    if (active == Active())
        return;
    if (active)
        Play(StartFrame(), StopFrame(), m_repetitions);
    else
        Stop();
}

int TAnimate::FrameWidth() const
{
    return m_frames.isEmpty() ? 0 : m_frames.first().image.width();
}

int TAnimate::FrameHeight() const
{
    return m_frames.isEmpty() ? 0 : m_frames.first().image.height();
}

void TAnimate::SetCenter(bool center)
{
    m_center = center;
    Box()->setAlignment(center ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

int TAnimate::checkedFrame(int frame) const
{
    if (m_frames.isEmpty())
        throw std::runtime_error("No animation is open: set FileName first");
    if (frame < 1 || frame > FrameCount())
        throw std::out_of_range("Frame " + std::to_string(frame) + " is outside the animation's frames 1 to "
                                + std::to_string(FrameCount()));
    return frame - 1;
}

void TAnimate::Play(int from, int to, int count)
{
    m_from = checkedFrame(from);
    m_to = checkedFrame(to);
    if (m_to < m_from)
        std::swap(m_from, m_to);
    m_playsLeft = std::max(0, count);
    m_timer.stop();
    m_playing = true;
    show(m_from);
    if (OnStart)
        OnStart(this);
    m_timer.start(std::max(10, m_frames[m_current].delayMs));
}

void TAnimate::Stop()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_timer.stop();
    if (OnStop)
        OnStop(this);
}

void TAnimate::Reset()
{
    Stop();
    if (!m_frames.isEmpty())
        show(std::clamp(m_startFrame, 1, FrameCount()) - 1);
}

void TAnimate::Seek(int frame)
{
    Stop();
    show(checkedFrame(frame));
}

void TAnimate::show(int index)
{
    m_current = index;
    Box()->setPixmap(QPixmap::fromImage(m_frames[index].image));
}

void TAnimate::step()
{
    if (m_current < m_to) {
        show(m_current + 1);
    } else if (m_playsLeft == 1) {
        Stop();
        return;
    } else {
        if (m_playsLeft > 1)
            --m_playsLeft;
        show(m_from);
    }
    m_timer.start(std::max(10, m_frames[m_current].delayMs));
}

} // namespace vcl
