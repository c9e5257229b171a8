#include "platform/vcl/Graphics.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/rtl/PathLookup.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace vcl {

const ClassInfo& TPicture::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TPicture>("TPicture", &TPersistent::staticClassInfo())
            .readOnly("Height", &TPicture::Height)
            .readOnly("Width", &TPicture::Width)
            .method("LoadFromFile", "procedure LoadFromFile(const FileName: string)",
                    [](TPicture& p, QVariantList& a) { return QVariant(p.LoadFromFile(a.value(0).toString())); })
            .method("SaveToFile", "procedure SaveToFile(const FileName: string)",
                    [](TPicture& p, QVariantList& a) { return QVariant(p.SaveToFile(a.value(0).toString())); })
            .build();
    return info;
}

TPicture::TPicture(QObject* parent) : TPersistent(parent) {}

bool TPicture::LoadFromFile(const QString& fileName)
{
    QImageReader reader(QString::fromStdString(rtl::findPathIgnoringCase(fileName.toStdU16String())));
    reader.setDecideFormatFromContent(true);
    return read(reader);
}

bool TPicture::LoadFromStream(QIODevice& stream)
{
    QImageReader reader(&stream);
    reader.setDecideFormatFromContent(true);
    return read(reader);
}

bool TPicture::LoadFromData(const QByteArray& data, const char* format)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(!format);
    return read(reader);
}

bool TPicture::read(QImageReader& reader)
{
    if (reader.supportsAnimation() && reader.imageCount() != 1) {
        const QList<PictureFrame> frames = PictureAnimation::readFrames(reader);
        if (!frames.isEmpty()) {
            SetFrames(frames, reader.loopCount());
            return true;
        }
    }
    QImage image = reader.read();
    SetImage(image);
    return !image.isNull();
}

bool TPicture::SaveToFile(const QString& fileName) const
{
    if (m_image.isNull())
        return false;
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return m_image.save(QString::fromStdString(rtl::findPathIgnoringCase(fileName.toStdU16String())),
                        suffix.isEmpty() ? "PNG" : nullptr);
}

void TPicture::Assign(const TPicture* other)
{
    if (other && other->m_animation)
        SetFrames(other->m_animation->Frames(), other->m_animation->Loops());
    else
        SetImage(other ? other->m_image : QImage());
}

void TPicture::Clear()
{
    SetImage(QImage());
}

void TPicture::SetImage(const QImage& image)
{
    if (image.isNull() && m_image.isNull() && !m_animation)
        return;
    delete m_animation;
    m_animation = nullptr;
    m_image = image;
    changed();
}

void TPicture::SetFrames(const QList<PictureFrame>& frames, int loops)
{
    if (frames.size() < 2) {
        SetImage(frames.isEmpty() ? QImage() : frames.first().image);
        return;
    }
    delete m_animation;
    m_animation = new PictureAnimation(frames, loops, this);
    m_animation->OnFrame = [this] {
        m_image = m_animation->CurrentImage();
        changed();
    };
    m_image = m_animation->CurrentImage();
    changed();
}

QIcon TPicture::Icon() const
{
    return m_image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(m_image));
}

void TPicture::changed()
{
    if (OnChange)
        OnChange();
}

const ClassInfo& TImageList::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TImageList>("TImageList", &customClassInfo(u"TCustomImageList"))
                                       .readOnly("Count", &TImageList::Count)
                                       .property("Height", &TImageList::Height, &TImageList::SetHeight)
                                       .property("Width", &TImageList::Width, &TImageList::SetWidth)
                                       .method("Clear", "procedure Clear",
                                               [](TImageList& l, QVariantList&) {
                                                   l.Clear();
                                                   return QVariant();
                                               })
                                       .creatable()
                                       .build();
    return info;
}

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

int TImageList::Add(const QImage& image)
{
    if (image.isNull())
        return -1;
    m_images.push_back(image.size() == QSize(m_width, m_height)
                           ? image
                           : image.scaled(m_width, m_height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return Count() - 1;
}

void TImageList::Delete(int index)
{
    if (index >= 0 && index < Count())
        m_images.erase(m_images.begin() + index);
}

void TImageList::Clear()
{
    m_images.clear();
}

QImage TImageList::Image(int index) const
{
    return index >= 0 && index < Count() ? m_images[size_t(index)] : QImage();
}

QIcon TImageList::Icon(int index) const
{
    const QImage image = Image(index);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

bool TImageList::GetBitmap(int index, TPicture* picture) const
{
    if (!picture || index < 0 || index >= Count())
        return false;
    picture->SetImage(m_images[size_t(index)]);
    return true;
}

} // namespace vcl
