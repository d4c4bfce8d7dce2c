/*
 * Implements the text extractor that accepts a fixed set of file types and returns no text for any
 * of them.
 */
#include "nullcontentextractor.h"

namespace vaj::kelo {

// A new list is built on each call; the extensions are lower case with no leading dot.
QStringList NullContentExtractor::supportedExtensions()
{
    // Order and the repeated "pages" are kept as shipped; consumers test membership only.
    return {
        "pages", "bmp", "csv", "doc", "docm", "docx", "dot", "dotx", "eml", "emlx", "fodp", "fods",
        "fodt", "gdoc", "gdraw", "gif", "gsheet", "gslides", "htm", "html", "jpg", "jpeg", "key",
        "md", "numbers", "odc", "odg", "odp", "ods", "odt", "omm", "pages", "pdf", "png", "pps",
        "ppsm", "ppsx", "ppt", "pptm", "pptx", "rtf", "sldm", "sldx", "tex", "textile", "tif",
        "tiff", "xls", "xlsb", "xlsm", "xlsx", "xps", "7z", "ai", "arj", "azw", "chm", "elfo",
        "eps", "epub", "gdiagramstyle", "graffle", "gstencil", "gtemplate", "ibooks", "imd",
        "indd", "jp2", "azw3", "kf8", "max", "mellel", "mobi", "msg", "odb", "odf", "odft", "oeb",
        "ofm", "oop", "opd", "otc", "otg", "oth", "oti", "otm", "otp", "ots", "ott", "pmd", "rar",
        "rtfd", "tar", "vdx", "vrd", "vsd", "vss", "vst", "vsw", "vsx", "vtx", "wpd", "xlk",
        "xlw", "xlst", "zip", "cbr", "cbz",
    };
}

QString NullContentExtractor::extractText(const model::Document&)
{
    // A null string for every document, whatever its type or content.
    return QString();
}

} // namespace vaj::kelo
