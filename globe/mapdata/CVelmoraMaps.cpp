/*
 * Receives the server's list of map documents, turns it into CDocumentInfo objects and works out
 * which files to fetch for one of them. SaveFilelist checks the message, stores its body and calls
 * ParseFilelist, which rebuilds mDocuments from the stored text; CreateDownloadFilelist then makes
 * one download entry per accepted file name. Page numbers and atlas codes can be drawn from the
 * file names themselves. File names become parts of paths, so both steps pass them through
 * IsPlainFileName first. CreateDownloadInfo relies on mAtlasCode and mFileName having been set
 * just before.
 */
#include "CVelmoraMaps.h"

#include "CServerMessages.h"
#include "NStringTool.h"
#include "TraceHooks.h"

#include <QDir>
#include <QSaveFile>
#include <QString>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

constexpr int kTraceArea = 1;

std::vector<std::string> Split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    // getline yields no last part after a closing separator, so it is added here: "NAME" with a
    // tab after it has two fields, the second empty.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// The number at the start of a text; 0 when it does not start with one.
int LeadingNumber(const std::string &text)
{
    int value = 0;
    // Nine digits at most keep the value below the limit of int; further digits are ignored.
    for (size_t i = 0; i < text.size() && i < 9 && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

double Decimal(const std::string &text)
{
    // stod throws on text without a number and on values out of range; both count as 0, so one bad
    // field does not stop the list.
    try {
        return std::stod(text);
    } catch (...) {
        return 0.0;
    }
}

void Trace(const std::string &a, const std::string &b)
{
    GlobalDebug(a.c_str(), b.c_str(), kTraceArea);
}

} // namespace

bool CVelmoraMaps::InitCache(const char *folder)
{
    return mCache.Init((std::string(folder ? folder : "") + "/mapcache.idx").c_str());
}

std::string CVelmoraMaps::UnicodeToAnsi(const char *text)
{
    // The tables run in parallel: where the byte after 0xC3 stands in kFrom, kTo holds its
    // one-byte replacement; a byte not listed gives "?".
    static const unsigned char kFrom[] = {0x84, 0x96, 0x9C, 0x9F, 0xA1, 0xA4, 0xAD, 0xB4, 0xB6, 0xBC};
    static const unsigned char kTo[] = {0xC4, 0xD6, 0xDC, 0xDF, 0xE1, 0xE4, 0xED, 0xF4, 0xF6, 0xFC};
    std::string out;
    if (!text)
        return out;
    const size_t length = std::strlen(text);
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    for (size_t i = 0; i < length; ++i) {
        if (bytes[i] == 0xC3) {
            if (i + 1 >= length) {
                out += '?'; // cut off at the end
                break;
            }
            const unsigned char next = bytes[++i];
            const auto *at = static_cast<const unsigned char *>(std::memchr(kFrom, next, sizeof kFrom));
            out += at ? char(kTo[at - kFrom]) : '?';
        } else if (bytes[i] == 0xE2) {
            if (i + 2 >= length) {
                out += '?';
                break;
            }
            // E2 80 93 is the UTF-8 en dash. Any other sequence gives a single "?", and its two
            // following bytes are skipped with it.
            out += bytes[i + 1] == 0x80 && bytes[i + 2] == 0x93 ? '-' : '?';
            i += 2;
        } else {
            out += char(bytes[i]);
        }
    }
    return out;
}

int CVelmoraMaps::SeitenzahlAusDateiname(const char *fileName)
{
    // "570260_12_3" gives page 12, map 3 and sub 0. "570260_12_3c" gives sub 2 from the letter,
    // and "570260_12_3c_7" gives sub 7, as a fourth part that begins with a digit takes the place
    // of the letter.
    const std::vector<std::string> parts = Split(fileName ? fileName : "", '_');
    if (parts.size() < 2)
        return 0;
    const int page = LeadingNumber(parts[1]);
    if (parts.size() < 3)
        return MakeSeitenzahl(page, 0, 0);
    const int map = LeadingNumber(parts[2]);
    int sub = 0;
    const std::string &third = parts[2];
    // An "a" at the end is left out, since it would give 0 anyway.
    if (third.size() >= 2 && third.back() >= 'b' && third.back() <= 'z') {
        sub = third.back() - 'a';
        if (parts.size() >= 4 && !parts[3].empty() && parts[3][0] >= '0' && parts[3][0] <= '9')
            sub = LeadingNumber(parts[3]);
    }
    return MakeSeitenzahl(page, map, sub);
}

int CVelmoraMaps::GetFileAtlasCode(const char *fileName)
{
    const int code = LeadingNumber(fileName ? fileName : "");
    // Codes 570260 to 570272 are treated as one atlas: "570265_12" gives 570260.
    return code >= 570260 && code <= 570272 ? 570260 : code;
}

bool CVelmoraMaps::IsPlainFileName(const std::string &name)
{
    // These two would pass the character test below but name folders. Path separators are not in
    // the allowed set, so a name cannot lead into another folder.
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
            || c == '.' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

void CVelmoraMaps::ParseFilelist(const std::string &path)
{
    // Emptied before the file is opened, so a missing file leaves an empty list and not the
    // previous one.
    mDocuments.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return;
    CDocumentInfo *current = nullptr;
    std::string line;
    for (;;) {
        // Taken before the line is read, so it is the byte offset of the line's start; binary mode
        // keeps the carriage returns counted.
        const std::streamoff position = file.tellg();
        if (!std::getline(file, line))
            break;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Trace("LineBuffer1=", line);
        const std::vector<std::string> fields = Split(line, '\t');
        if (fields.empty())
            continue;
        const std::string &key = fields[0];
        if (key == "NAME" && fields.size() >= 2) {
            // A document's block runs from its NAME line to the next: with NAME lines at bytes 0
            // and 120 the first is 120 long. The last one is closed after the loop.
            if (current)
                current->mBlockLength = int(position) - current->mBlockPos;
            mDocuments.push_back(std::make_unique<CDocumentInfo>());
            // The pointer stays valid as the list grows because each document has its own
            // allocation.
            current = mDocuments.back().get();
            current->mName = UnicodeToAnsi(fields[1].c_str());
            current->mBlockPos = int(position);
            if (fields.size() == 3)
                current->mSeitenzahl = MakeSeitenzahl(LeadingNumber(fields[2]), 0, 0);
            else if (fields.size() == 4)
                current->mSeitenzahl = MakeSeitenzahl(LeadingNumber(fields[2]), 0, LeadingNumber(fields[3]));
            std::ostringstream added;
            added << current->mName << " " << mDocuments.size();
            Trace("Adding Map:", added.str());
            continue;
        }
        if (!current)
            continue;
        if (key == "SEITE" && fields.size() >= 2) {
            // "12-3-1" gives 12, 3 and 1; missing numbers stay 0. The result replaces any number
            // set earlier in the block.
            const std::vector<std::string> numbers = Split(fields[1], '-');
            int values[3] = {};
            for (size_t i = 0; i < numbers.size() && i < 3; ++i)
                values[i] = LeadingNumber(numbers[i]);
            current->mSeitenzahl = MakeSeitenzahl(values[0], values[1], values[2]);
        } else if (key == "FILE" && fields.size() >= 2) {
            const std::string &name = fields[1];
            current->mFiles.push_back(name);
            current->mAtlasCode = GetFileAtlasCode(name.c_str());
            const int code = SeitenzahlAusDateiname(name.c_str());
            // A number from NAME or SEITE goes before the file name's. The name supplies the whole
            // number if there is none, or just the low 16 bits if those are still 0; once they are
            // filled, later files change nothing.
            if (current->mSeitenzahl == 0)
                current->mSeitenzahl = code;
            else if ((current->mSeitenzahl & 0xFFFF) == 0)
                current->mSeitenzahl |= code & 0xFFFF;
        } else if (key == "LEGENDE" && fields.size() >= 2) {
            current->mLegend = fields[1];
        } else if (key == "LEGASPECT" && fields.size() >= 3) {
            // A height of 0 would make an infinite aspect: the legend keeps "unknown".
            const int w = LeadingNumber(fields[1]);
            const int h = LeadingNumber(fields[2]);
            current->mLegendAspect = h > 0 ? float(w) / float(h) : -1.0f;
        } else if (key == "PARAMS") {
            for (size_t i = 1; i < fields.size() && i <= 3; ++i)
                current->mParams[i - 1] = Decimal(fields[i]);
        } else if (key == "CORRECT") {
            for (size_t i = 1; i < fields.size() && i <= 2; ++i)
                current->mCorrect[i - 1] = Decimal(fields[i]);
        } else if (key == "STATUS") {
            for (size_t i = 1; i < fields.size(); ++i)
                for (const std::string &word : Split(fields[i], ' '))
                    if (word == "SHOWTOWNS")
                        current->mStatus |= CDocumentInfo::kStatusShowTowns;
        } else if (key == "REGION" && fields.size() == 5) {
            // Fields 1 to 4 land in slots 2, 0, 3 and 1.
            current->mRegion[0] = Decimal(fields[2]);
            current->mRegion[1] = Decimal(fields[4]);
            current->mRegion[2] = Decimal(fields[1]);
            current->mRegion[3] = Decimal(fields[3]);
        }
    }
    if (current) {
        // The getline that ended the loop left the stream in a failed state, and seekg would do
        // nothing without clear().
        file.clear();
        file.seekg(0, std::ios::end);
        current->mBlockLength = int(file.tellg()) - current->mBlockPos;
    }
    Trace("Anzahl:", std::to_string(mDocuments.size()));
}

void CVelmoraMaps::SaveFilelist(const std::string &name, ENetDataType kind, const char *data, int size,
                                const std::string &mapFilesFolder, const std::string &tempFolder)
{
    if (size < 4 || !data) {
        GlobalShowError(("Fehler beim empfangen der Dateiliste: " + name).c_str());
        return;
    }
    // Bytes without the message header are not stored; the list stored last is read again.
    if (size >= CServerMessages::kHeaderSize && std::memcmp(data, "IMSG", 4) == 0) {
        const int type = CServerMessages::MessageType(data, size);
        if (type == CServerMessages::TYPE_NO_FILE) {
            GlobalShowError(("Datei kann nicht empfangen werden: " + name).c_str());
            return;
        }
        if (type == CServerMessages::TYPE_READ_ERROR) {
            GlobalShowError(("Lese-Fehler: " + name).c_str());
            return;
        }
        if (type != CServerMessages::TYPE_FILE) {
            CServerMessages(CServerMessages::STownReceiver(), nullptr, tempFolder).WriteMalformedMessage(data, size);
            GlobalShowError(("Unerwartete Message " + std::to_string(type) + " beim empfangen der Datei" + name).c_str());
            return;
        }
        if (!IsPlainFileName(name)) {
            Trace("***** file list name refused: ", name);
            return;
        }
        const std::string path = mapFilesFolder + GlobalPathDif() + name;
        // The old list survives a failed write, since QSaveFile swaps the new one in at commit();
        // the path is recorded only after that.
        QSaveFile file(QString::fromStdString(path));
        const qint64 length = size - CServerMessages::kHeaderSize;
        if (!file.open(QIODevice::WriteOnly) || file.write(data + CServerMessages::kHeaderSize, length) != length
            || !file.commit()) {
            Trace("***** cannot write ", path);
            return;
        }
        if (kind == ENETDATA_THEMEN)
            mThemenlistPath = path;
        else
            mFilelistPath = path;
    }
    ParseFilelist(mFilelistPath);
}

void CVelmoraMaps::CreateDownloadFilelist(const CDocumentInfo *doc, std::vector<SDownloadFile> *out,
                                          const std::string &folder)
{
    if (!doc || !out)
        return;
    Trace("DocInfo->mName=", doc->mName);
    Trace("Filecount=", std::to_string(doc->mFiles.size()));
    for (const std::string &name : doc->mFiles) {
        if (!IsPlainFileName(name)) {
            Trace("***** map file name refused: ", name);
            continue;
        }
        mAtlasCode = GetFileAtlasCode(name.c_str());
        mFileName = name;
        SDownloadFile file;
        CreateDownloadInfo(&file, folder, name + ".txt");
        Trace("ServerFile=", file.mServerFile);
        Trace("CacheFile=", file.mLocalFile);
        out->push_back(file);
    }
}

void CVelmoraMaps::CreateDownloadInfo(SDownloadFile *file, const std::string & /*folder*/, const std::string &name) const
{
    // For the map file "570265_12_3" the server file is "kmz-570260/570265_12_3/570265_12_3.txt".
    file->mServerFile = "kmz-" + std::to_string(mAtlasCode) + "/" + mFileName + "/" + name;
    file->mLocalFile = mFileName + GlobalPathDif() + name;
}
