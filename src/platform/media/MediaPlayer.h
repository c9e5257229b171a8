#pragma once
// TMediaPlayer: a sound or video file opened, played, paused, stopped and
// positioned in milliseconds. Commands that fail set Error and ErrorMessage
// and throw EMCIDeviceError with a message naming the file. With Notify set,
// the next command reports its outcome through OnNotify (NotifyValue);
// with Wait set, Play returns only when the playing has ended.
#include "platform/vcl/Component.h"
#include "platform/vcl/Types.h"

#include <QRect>

#include <stdexcept>

class QMediaPlayer;
class QVideoWidget;

namespace media {

class EMCIDeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };
enum TMPNotifyValues { nvSuccessful, nvSuperseded, nvAborted, nvFailure };

class TMediaPlayer : public vcl::TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TMediaPlayer(vcl::TComponent* owner = nullptr);
    ~TMediaPlayer() override;

    QString FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    int DeviceType() const { return m_deviceType; }
    void SetDeviceType(int type) { m_deviceType = type; }
    bool AutoRewind() const { return m_autoRewind; }
    void SetAutoRewind(bool on) { m_autoRewind = on; }
    bool Wait() const { return m_wait; }
    void SetWait(bool on) { m_wait = on; }
    bool Notify() const { return m_notify; }
    void SetNotify(bool on) { m_notify = on; }
    TMPNotifyValues NotifyValue() const { return m_notifyValue; }
    TMPModes Mode() const;
    // Milliseconds from the start; setting it moves the open medium there.
    int Position() const;
    void SetPosition(int ms);
    int Length() const;
    int Start() const { return 0; }
    int Error() const { return m_error; }
    QString ErrorMessage() const { return m_errorMessage; }
    QRect DisplayRect() const { return m_displayRect; }
    void SetDisplayRect(const QRect& rect);

    void Open();
    void Close();
    void Play();
    void PlayFile(const QString& fileName);
    // Pauses a playing medium and resumes a paused one.
    void Pause();
    void Resume();
    // Stops where the medium is; Play goes on from there.
    void Stop();
    void Rewind();

    vcl::TNotifyEvent OnNotify;

private:
    bool isOpen() const;
    // A new player for the file about to be opened, the previous one gone.
    QMediaPlayer* freshDevice();
    void discardDevice();
    void clearError();
    // Notify applies to the one command now starting.
    bool takeNotify();
    // Raises OnNotify with that outcome once the running command returned.
    void post(TMPNotifyValues value);
    // A Play still waiting for its end hears that another command came.
    void interruptPlay(TMPNotifyValues value);
    [[noreturn]] void fail(bool notify, int code, const QString& message);
    void requireOpen(bool notify);
    void openFile(bool notify);
    void playbackEnded();
    void playbackFailed();
    void showVideo();

    // Exists while a file is open (and during its opening); every use below
    // an open file has it.
    QMediaPlayer* m_player = nullptr;
    QVideoWidget* m_video = nullptr;
    QString m_fileName;
    QString m_openFile;
    int m_deviceType = 0;
    bool m_autoRewind = true;
    bool m_wait = false;
    bool m_notify = false;
    bool m_paused = false;
    // A Play that asked for a notification and has not ended yet.
    bool m_playNotifyPending = false;
    TMPNotifyValues m_notifyValue = nvSuccessful;
    int m_error = 0;
    QString m_errorMessage;
    QRect m_displayRect;
};

} // namespace media
