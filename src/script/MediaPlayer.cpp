#include "script/MediaPlayer.h"

#include "platform/media/MediaPlayer.h"
#include "platform/pascal/Engine.h"

#include <QCoreApplication>
#include <QPointer>

namespace zentra {

namespace {

// One hidden player for the whole run, freed with the application.
media::TMediaPlayer& hostPlayer()
{
    static QPointer<media::TMediaPlayer> player;
    if (!player) {
        player = new media::TMediaPlayer;
        player->SetName(QStringLiteral("MediaPlayer"));
        player->setParent(QCoreApplication::instance());
    }
    return *player;
}

} // namespace

void registerMediaPlayer(pascal::Engine& engine)
{
    if (const pascal::ClassInfo* cls = engine.findClass(u"TMEDIAPLAYER"))
        engine.addObject(u"MediaPlayer", static_cast<vcl::TPersistent*>(&hostPlayer()), cls);
}

} // namespace zentra
