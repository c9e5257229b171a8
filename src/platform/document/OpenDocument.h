#pragma once
// The frame of an OpenDocument file: the stored "mimetype" member first,
// the content, and the manifest that lists them.
#include "platform/document/ZipArchive.h"

namespace document {

inline constexpr const char* kOfficeNamespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\"";

inline QByteArray openDocumentManifest(const char* mediaType)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
                      "manifest:version=\"1.2\">\n<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"")
           + mediaType
           + "\"/>\n<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
             "</manifest:manifest>\n";
}

// Adds the three members of a document of that media type to an empty archive.
inline bool addOpenDocument(ZipArchive& zip, const char* mediaType, const QByteArray& content)
{
    return zip.add(QStringLiteral("mimetype"), mediaType, true) && zip.add(QStringLiteral("content.xml"), content)
           && zip.add(QStringLiteral("META-INF/manifest.xml"), openDocumentManifest(mediaType));
}

} // namespace document
