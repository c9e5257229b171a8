#include "platform/media/MediaPlayer.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/EventAdapters.h"

#include <QAudioOutput>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

#include <algorithm>
#include <climits>

namespace media {

namespace {

// Error numbers of the media device, as scripts compare them.
constexpr int kFileNotFound = 275;
constexpr int kNotOpen = 276;
constexpr int kCannotPlay = 296;

// Opening reads the file's header; a medium that has not answered by then
// counts as unplayable.
constexpr int kOpenTimeoutMs = 10000;

void registerEnums()
{
    vcl::registerEnumType(vcl::EnumType(
        "TMPModes", {"mpNotReady", "mpStopped", "mpPlaying", "mpRecording", "mpSeeking", "mpPaused", "mpOpen"}));
    vcl::registerEnumType(vcl::EnumType("TMPNotifyValues", {"nvSuccessful", "nvSuperseded", "nvAborted", "nvFailure"}));
    vcl::registerEnumType(vcl::EnumType(
        "TMPDeviceTypes", {"dtAutoSelect", "dtAVIVideo", "dtCDAudio", "dtDAT", "dtDigitalVideo", "dtMMMovie", "dtOther",
                           "dtOverlay", "dtScanner", "dtSequencer", "dtVCR", "dtVideodisc", "dtWaveAudio"}));
}

// Runs the event loop until done() holds or the time is up.
template <class Done>
bool waitUntil(Done done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        loop.processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace

const vcl::ClassInfo& TMediaPlayer::staticClassInfo()
{
    using Args = QVariantList;
    using Self = TMediaPlayer;
    static const bool enums = (registerEnums(), true);
    (void)enums;
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<Self>("TMediaPlayer", &vcl::TComponent::staticClassInfo())
            .property("FileName", &Self::FileName, &Self::SetFileName)
            .enumeration<int>("DeviceType", "TMPDeviceTypes", &Self::DeviceType, &Self::SetDeviceType)
            .property("AutoRewind", &Self::AutoRewind, &Self::SetAutoRewind)
            .property("Wait", &Self::Wait, &Self::SetWait)
            .property("Notify", &Self::Notify, &Self::SetNotify)
            .enumeration<TMPNotifyValues>("NotifyValue", "TMPNotifyValues", &Self::NotifyValue, nullptr)
            .enumeration<TMPModes>("Mode", "TMPModes", &Self::Mode, nullptr)
            .property("Position", &Self::Position, &Self::SetPosition)
            .readOnly("Length", &Self::Length)
            .readOnly("Start", &Self::Start)
            .readOnly("Error", &Self::Error)
            .readOnly("ErrorMessage", &Self::ErrorMessage)
            .method("Open", "procedure Open", [](Self& p, Args&) { return p.Open(), QVariant(); })
            .method("Close", "procedure Close", [](Self& p, Args&) { return p.Close(), QVariant(); })
            .method("Play", "procedure Play", [](Self& p, Args&) { return p.Play(), QVariant(); })
            .method("PlayFile", "procedure PlayFile(FileName: string)",
                    [](Self& p, Args& a) { return p.PlayFile(a.value(0).toString()), QVariant(); })
            .method("Pause", "procedure Pause", [](Self& p, Args&) { return p.Pause(), QVariant(); })
            .method("Resume", "procedure Resume", [](Self& p, Args&) { return p.Resume(), QVariant(); })
            .method("Stop", "procedure Stop", [](Self& p, Args&) { return p.Stop(), QVariant(); })
            .method("Rewind", "procedure Rewind", [](Self& p, Args&) { return p.Rewind(), QVariant(); })
            .method("DisplayRect", "procedure DisplayRect(left, right, width, height: integer)",
                    [](Self& p, Args& a) {
                        p.SetDisplayRect(QRect(a.value(0).toInt(), a.value(1).toInt(), a.value(2).toInt(),
                                               a.value(3).toInt()));
                        return QVariant();
                    })
            .event("OnNotify", &Self::OnNotify)
            .creatable()
            .build();
    return info;
}

TMediaPlayer::TMediaPlayer(vcl::TComponent* owner) : vcl::TComponent(owner)
{
}

QMediaPlayer* TMediaPlayer::freshDevice()
{
    // Each file gets a player of its own, made when it is opened, so nothing
    // of one medium's pipeline carries over to the next; and the back end
    // loads at first use, sparing the start-up of projects that never play
    // anything.
    discardDevice();
    m_player = new QMediaPlayer(this);
    // Without a sound device the output plays into nothing at the medium's
    // own pace, so positions and lengths stay true on machines without sound.
    m_player->setAudioOutput(new QAudioOutput(m_player));
    if (m_video)
        m_player->setVideoOutput(m_video);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            playbackEnded();
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString&) {
        if (error != QMediaPlayer::NoError && !m_openFile.isEmpty())
            playbackFailed();
    });
    return m_player;
}

void TMediaPlayer::discardDevice()
{
    if (!m_player)
        return;
    m_player->disconnect(this);
    // The pipeline is taken down while the player is whole: a player
    // destroyed in the middle of playing hears of its decoder's pads going
    // away after its own parts are gone.
    m_player->stop();
    m_player->setSource(QUrl());
    delete m_player;
    m_player = nullptr;
}

TMediaPlayer::~TMediaPlayer()
{
    discardDevice();
    delete m_video;
}

bool TMediaPlayer::isOpen() const { return !m_openFile.isEmpty(); }

TMPModes TMediaPlayer::Mode() const
{
    if (!isOpen())
        return mpNotReady;
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        return mpPlaying;
    return m_paused ? mpPaused : mpStopped;
}

int TMediaPlayer::Position() const { return isOpen() ? int(m_player->position()) : 0; }

void TMediaPlayer::SetPosition(int ms)
{
    requireOpen(false);
    m_player->setPosition(std::clamp<qint64>(ms, 0, m_player->duration()));
}

int TMediaPlayer::Length() const { return isOpen() ? int(m_player->duration()) : 0; }

void TMediaPlayer::SetDisplayRect(const QRect& rect)
{
    m_displayRect = rect;
    if (m_video && rect.isValid())
        m_video->setGeometry(rect);
}

void TMediaPlayer::clearError()
{
    m_error = 0;
    m_errorMessage.clear();
}

bool TMediaPlayer::takeNotify()
{
    const bool wanted = m_notify;
    m_notify = false;
    return wanted;
}

void TMediaPlayer::post(TMPNotifyValues value)
{
    // The script hears of it once the command has returned, never from
    // inside the call that is still running.
    QTimer::singleShot(0, this, [this, value] {
        m_notifyValue = value;
        if (OnNotify)
            OnNotify(this);
    });
}

void TMediaPlayer::interruptPlay(TMPNotifyValues value)
{
    if (!m_playNotifyPending)
        return;
    m_playNotifyPending = false;
    post(value);
}

void TMediaPlayer::fail(bool notify, int code, const QString& message)
{
    m_error = code;
    m_errorMessage = message;
    if (notify)
        post(nvFailure);
    throw EMCIDeviceError(message.toStdString());
}

void TMediaPlayer::requireOpen(bool notify)
{
    if (!isOpen())
        fail(notify, kNotOpen, QStringLiteral("The media player has no file open"));
}

void TMediaPlayer::Open()
{
    const bool notify = takeNotify();
    interruptPlay(nvSuperseded);
    clearError();
    openFile(notify);
    if (notify)
        post(nvSuccessful);
}

void TMediaPlayer::openFile(bool notify)
{
    if (m_fileName.isEmpty())
        fail(notify, kFileNotFound, QStringLiteral("The media player has no file name to open"));
    const QFileInfo file(m_fileName);
    if (!file.isFile())
        fail(notify, kFileNotFound, QStringLiteral("The media file \"%1\" does not exist").arg(m_fileName));
    m_openFile.clear();
    m_paused = false;
    // The medium is handed over as an open file rather than a location: the
    // back end then reads it through this thread's event loop, so its decoder
    // cannot start while the player is still being set up. Given a location,
    // the decoder's thread races the player's own set-up and now and then
    // both wait for each other for ever.
    auto* medium = new QFile(file.absoluteFilePath(), freshDevice());
    if (!medium->open(QIODevice::ReadOnly)) {
        const QString reason = medium->errorString();
        discardDevice();
        fail(notify, kCannotPlay, QStringLiteral("The media file \"%1\" cannot be read: %2").arg(m_fileName, reason));
    }
    m_player->setSourceDevice(medium, QUrl::fromLocalFile(file.absoluteFilePath()));
    const auto settled = [this] {
        const QMediaPlayer::MediaStatus s = m_player->mediaStatus();
        return m_player->error() != QMediaPlayer::NoError || s == QMediaPlayer::LoadedMedia
               || s == QMediaPlayer::InvalidMedia;
    };
    const bool answered = waitUntil(settled, kOpenTimeoutMs);
    if (!answered || m_player->error() != QMediaPlayer::NoError || m_player->mediaStatus() != QMediaPlayer::LoadedMedia) {
        const QString reason = answered ? m_player->errorString() : QStringLiteral("no answer from the media decoder");
        discardDevice();
        fail(notify, kCannotPlay,
             QStringLiteral("The media file \"%1\" cannot be played%2")
                 .arg(m_fileName, reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
    }
    m_openFile = file.absoluteFilePath();
    if (m_player->hasVideo())
        showVideo();
}

void TMediaPlayer::showVideo()
{
    if (vcl::isHeadless())
        return;
    if (!m_video) {
        m_video = new QVideoWidget;
        m_player->setVideoOutput(m_video);
    }
    m_video->setWindowTitle(QFileInfo(m_openFile).fileName());
    if (m_displayRect.isValid())
        m_video->setGeometry(m_displayRect);
    m_video->show();
}

void TMediaPlayer::Close()
{
    const bool notify = takeNotify();
    interruptPlay(nvAborted);
    clearError();
    discardDevice();
    m_openFile.clear();
    m_paused = false;
    if (m_video)
        m_video->hide();
    if (notify)
        post(nvSuccessful);
}

void TMediaPlayer::Play()
{
    const bool notify = takeNotify();
    interruptPlay(nvSuperseded);
    clearError();
    if (!isOpen())
        openFile(notify);
    if (m_autoRewind && m_player->duration() > 0 && m_player->position() >= m_player->duration())
        m_player->setPosition(0);
    m_paused = false;
    m_playNotifyPending = notify;
    m_player->play();
    if (m_wait)
        // Bounded by what is left to play, so a stalled decoder cannot hang the script.
        waitUntil([this] { return m_player->playbackState() != QMediaPlayer::PlayingState; },
                  int(std::min<qint64>(m_player->duration() - m_player->position(), INT_MAX - kOpenTimeoutMs))
                      + kOpenTimeoutMs);
    if (m_error)
        throw EMCIDeviceError(m_errorMessage.toStdString());
}

void TMediaPlayer::PlayFile(const QString& fileName)
{
    SetFileName(fileName);
    Open();
    Play();
}

void TMediaPlayer::playbackEnded()
{
    m_paused = false;
    if (m_playNotifyPending) {
        m_playNotifyPending = false;
        post(nvSuccessful);
    }
}

void TMediaPlayer::playbackFailed()
{
    m_error = kCannotPlay;
    m_errorMessage = QStringLiteral("The media file \"%1\" cannot be played: %2").arg(m_fileName, m_player->errorString());
    if (m_playNotifyPending) {
        m_playNotifyPending = false;
        post(nvFailure);
    }
}

void TMediaPlayer::Pause()
{
    if (m_paused) {
        Resume();
        return;
    }
    const bool notify = takeNotify();
    requireOpen(notify);
    interruptPlay(nvSuperseded);
    clearError();
    if (m_player->playbackState() == QMediaPlayer::PlayingState) {
        m_player->pause();
        m_paused = true;
    }
    if (notify)
        post(nvSuccessful);
}

void TMediaPlayer::Resume()
{
    requireOpen(m_notify);
    if (m_paused)
        Play();
}

void TMediaPlayer::Stop()
{
    const bool notify = takeNotify();
    requireOpen(notify);
    interruptPlay(nvAborted);
    clearError();
    // Stopping keeps the position, as the device does; QMediaPlayer::stop
    // would go back to the start.
    m_player->pause();
    m_paused = false;
    if (notify)
        post(nvSuccessful);
}

void TMediaPlayer::Rewind()
{
    const bool notify = takeNotify();
    requireOpen(notify);
    interruptPlay(nvSuperseded);
    clearError();
    m_player->setPosition(0);
    if (notify)
        post(nvSuccessful);
}

} // namespace media
