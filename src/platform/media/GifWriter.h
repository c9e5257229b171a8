#pragma once
// Writes GIF pictures, single or animated: each frame gets a palette of its
// own (its exact colours when it has at most 256, else a 6x7x6 colour cube),
// pixels mostly transparent become the transparent colour, and the frames
// are LZW-compressed as the format prescribes.
#include <QByteArray>
#include <QImage>
#include <QList>

namespace media {

struct GifFrame {
    QImage image;
    int delayMs = 0; // stored in hundredths of a second
};

// loops: -1 writes no loop count (played once), 0 loops for ever, n plays
// n more times. An empty list gives an empty result.
QByteArray writeGif(const QList<GifFrame>& frames, int loops);

} // namespace media
