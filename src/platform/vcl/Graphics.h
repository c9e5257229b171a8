#pragma once
// Pictures and image lists. TPicture holds one image read from a file or a
// stream (JPEG, PNG, BMP, GIF and whatever else Qt's image readers know,
// chosen by the content, not the file name); an animated GIF keeps all its
// frames and plays them. TImageList holds the small
// pictures of buttons and menus, addressed by index.
#include "platform/vcl/Component.h"
#include "platform/vcl/PictureAnimation.h"

#include <QIcon>
#include <QImage>
#include <functional>
#include <vector>

class QIODevice;
class QImageReader;

namespace vcl {

class TPicture : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TPicture(QObject* parent = nullptr);

    // False (and an empty picture) when the file cannot be read as an image.
    bool LoadFromFile(const QString& fileName);
    bool LoadFromStream(QIODevice& stream);
    // format: the image reader's name of the format, or none to take it
    // from the data.
    bool LoadFromData(const QByteArray& data, const char* format = nullptr);
    // The format follows the file name's extension (PNG when it has none).
    bool SaveToFile(const QString& fileName) const;
    void Assign(const TPicture* other);
    void Clear();

    bool Empty() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    const QImage& Image() const { return m_image; }
    // A still picture: any animation ends.
    void SetImage(const QImage& image);
    // Several frames play as an animation (loops as PictureAnimation
    // counts them); one frame is a still picture.
    void SetFrames(const QList<PictureFrame>& frames, int loops);
    // The running animation; none for a still picture.
    PictureAnimation* Animation() const { return m_animation; }
    QIcon Icon() const;

    std::function<void()> OnChange;

private:
    void changed();
    bool read(QImageReader& reader);
    QImage m_image;
    PictureAnimation* m_animation = nullptr;
};

class TImageList : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TImageList(TComponent* owner = nullptr);

    int Width() const { return m_width; }
    void SetWidth(int v) { m_width = std::max(1, v); }
    int Height() const { return m_height; }
    void SetHeight(int v) { m_height = std::max(1, v); }
    int Count() const { return int(m_images.size()); }

    // Adds a picture scaled to the list's size; returns its index.
    int Add(const QImage& image);
    void Delete(int index);
    void Clear();
    // An empty image for an index out of range.
    QImage Image(int index) const;
    QIcon Icon(int index) const;
    bool GetBitmap(int index, TPicture* picture) const;

private:
    int m_width = 16;
    int m_height = 16;
    std::vector<QImage> m_images;
};

} // namespace vcl
