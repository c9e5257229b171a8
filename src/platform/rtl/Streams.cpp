#include "platform/rtl/Streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/PathLookup.h"
#include "platform/rtl/Utf.h"

namespace rtl {

namespace {

std::u16string systemMessage(int error) { return toUtf16(std::system_category().message(error)); }

} // namespace

std::int64_t TStream::Size()
{
    std::int64_t position = Position();
    std::int64_t size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count)
{
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError(u"Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError(u"Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    std::vector<char> buffer(static_cast<size_t>(std::min<std::int64_t>(count, 64 * 1024)));
    std::int64_t left = count;
    while (left > 0) {
        std::int64_t chunk = std::min<std::int64_t>(left, static_cast<std::int64_t>(buffer.size()));
        source.ReadBuffer(buffer.data(), chunk);
        WriteBuffer(buffer.data(), chunk);
        left -= chunk;
    }
    return count;
}

std::string TStream::ReadRemaining()
{
    std::int64_t left = std::max<std::int64_t>(0, Size() - Position());
    std::string bytes(static_cast<size_t>(left), '\0');
    ReadBuffer(bytes.data(), left);
    return bytes;
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count)
{
    std::int64_t available = std::max<std::int64_t>(0, static_cast<std::int64_t>(data_.size()) - position_);
    std::int64_t n = std::clamp<std::int64_t>(count, 0, available);
    if (n > 0)
        std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count)
{
    if (count <= 0)
        return 0;
    if (position_ + count > static_cast<std::int64_t>(data_.size()))
        data_.resize(static_cast<size_t>(position_ + count));
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ += count;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    std::int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position_ : static_cast<std::int64_t>(data_.size());
    // Beyond the end is allowed (a later write fills the gap with zeros); before the start is not.
    position_ = std::max<std::int64_t>(0, base + offset);
    return position_;
}

void TMemoryStream::SetSize(std::int64_t size)
{
    data_.resize(static_cast<size_t>(std::max<std::int64_t>(0, size)));
    position_ = std::min(position_, static_cast<std::int64_t>(data_.size()));
}

void TMemoryStream::Clear()
{
    data_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& source)
{
    source.SetPosition(0);
    std::int64_t size = source.Size();
    data_.resize(static_cast<size_t>(size));
    source.ReadBuffer(data_.data(), size);
    position_ = 0;
}

void TMemoryStream::SaveToStream(TStream& target) const { target.WriteBuffer(data_.data(), data_.size()); }

void TMemoryStream::LoadFromFile(std::u16string_view fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(std::u16string_view fileName) const
{
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

TStringStream::TStringStream(std::u16string_view text)
{
    const std::string bytes = toUtf8(text);
    WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    SetPosition(0);
}

std::u16string TStringStream::DataString() const { return toUtf16(Bytes()); }

TFileStream::TFileStream(std::u16string_view fileName, unsigned mode) : fileName_(fileName)
{
    const std::string path = findPathIgnoringCase(fileName);
    const char* openMode;
    if ((mode & fmCreate) == fmCreate) {
        openMode = "w+b";
        readable_ = writable_ = true;
    } else {
        unsigned access = mode & 3;
        openMode = access == fmOpenRead ? "rb" : "r+b";
        readable_ = access != fmOpenWrite;
        writable_ = access != fmOpenRead;
    }
    errno = 0;
    // A folder opens like a file here but has no size to read.
    std::error_code ec;
    file_ = std::filesystem::is_directory(path, ec) ? nullptr : std::fopen(path.c_str(), openMode);
    if (!file_) {
        int error = std::filesystem::is_directory(path, ec) ? EISDIR : errno;
        std::u16string quoted = u"\"" + fileName_ + u"\". " + systemMessage(error);
        if ((mode & fmCreate) == fmCreate)
            throw EFCreateError(u"Cannot create file " + quoted);
        throw EFOpenError(u"Cannot open file " + quoted);
    }
}

TFileStream::~TFileStream()
{
    if (file_)
        std::fclose(file_);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count)
{
    if (!readable_ || count <= 0)
        return 0;
    if (lastOp_ == LastOp::Write)
        std::fseek(file_, 0, SEEK_CUR);
    lastOp_ = LastOp::Read;
    return static_cast<std::int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), file_));
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count)
{
    if (!writable_ || count <= 0)
        return 0;
    if (lastOp_ == LastOp::Read)
        std::fseek(file_, 0, SEEK_CUR);
    lastOp_ = LastOp::Write;
    return static_cast<std::int64_t>(std::fwrite(buffer, 1, static_cast<size_t>(count), file_));
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    if (!(origin == soCurrent && offset == 0)) {
        std::fseek(file_, static_cast<long>(offset), whence);
        lastOp_ = LastOp::None;
    }
    return static_cast<std::int64_t>(std::ftell(file_));
}

void TFileStream::SetSize(std::int64_t size)
{
    std::fflush(file_);
    std::int64_t position = Position();
    std::error_code error;
    std::filesystem::resize_file(filesystemPath(fileName_), static_cast<std::uintmax_t>(std::max<std::int64_t>(0, size)), error);
    if (error)
        throw EWriteError(u"Stream write error");
    Seek(std::min(position, size), soBeginning);
}

} // namespace rtl
