#pragma once
// Delphi's byte streams: TStream with Read, Write, Seek, Position, Size and
// CopyFrom; TMemoryStream held in memory; TStringStream over text;
// TFileStream on a file opened with the fm* modes. File names are UTF-16 text, as scripts pass them.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/TObject.h"

namespace rtl {

enum TSeekOrigin { soBeginning = 0, soCurrent = 1, soEnd = 2 };

// File modes; the share flags are accepted and have no effect.
constexpr unsigned fmCreate = 0xFF00;
constexpr unsigned fmOpenRead = 0x0000;
constexpr unsigned fmOpenWrite = 0x0001;
constexpr unsigned fmOpenReadWrite = 0x0002;
constexpr unsigned fmShareCompat = 0x0000;
constexpr unsigned fmShareExclusive = 0x0010;
constexpr unsigned fmShareDenyWrite = 0x0020;
constexpr unsigned fmShareDenyRead = 0x0030;
constexpr unsigned fmShareDenyNone = 0x0040;

class TStream : public TObject {
public:
    const char* ClassName() const override { return "TStream"; }

    // Bytes actually read or written, which may be fewer than asked.
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    // The new position.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    virtual void SetSize(std::int64_t size) = 0;

    std::int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(std::int64_t position) { Seek(position, soBeginning); }
    std::int64_t Size();

    // Exactly `count` bytes or EReadError / EWriteError.
    void ReadBuffer(void* buffer, std::int64_t count);
    void WriteBuffer(const void* buffer, std::int64_t count);
    // Copies `count` bytes from the source's position; 0 copies the whole
    // source from its start. Returns the bytes copied.
    std::int64_t CopyFrom(TStream& source, std::int64_t count);

    // Everything from the current position to the end, as bytes.
    std::string ReadRemaining();
};

class TMemoryStream : public TStream {
public:
    const char* ClassName() const override { return "TMemoryStream"; }

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;

    void Clear();
    // The whole content, whatever the position.
    const std::uint8_t* Memory() const { return data_.data(); }
    std::string_view Bytes() const
    {
        return {reinterpret_cast<const char*>(data_.data()), data_.size()};
    }
    void LoadFromStream(TStream& source);
    void SaveToStream(TStream& target) const;
    // EFOpenError / EFCreateError when the file cannot be used.
    void LoadFromFile(std::u16string_view fileName);
    void SaveToFile(std::u16string_view fileName) const;

private:
    std::vector<std::uint8_t> data_;
    std::int64_t position_ = 0;
};

// A memory stream over text: created with a string (held as UTF-8 bytes),
// read back whole as DataString whatever the position.
class TStringStream : public TMemoryStream {
public:
    explicit TStringStream(std::u16string_view text = {});
    const char* ClassName() const override { return "TStringStream"; }

    std::u16string DataString() const;
};

class TFileStream : public TStream {
public:
    // EFCreateError (fmCreate) or EFOpenError when the file cannot be opened.
    TFileStream(std::u16string_view fileName, unsigned mode);
    ~TFileStream() override;
    const char* ClassName() const override { return "TFileStream"; }

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;

    const std::u16string& FileName() const { return fileName_; }

private:
    std::u16string fileName_;
    std::FILE* file_ = nullptr;
    bool readable_ = false;
    bool writable_ = false;
    // C streams need a seek between reading and writing.
    enum class LastOp { None, Read, Write } lastOp_ = LastOp::None;
};

} // namespace rtl
