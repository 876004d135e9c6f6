#pragma once

#include "CGL_StringList.h"
#include "CGL_TableauList.h"
#include "TextFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <vector>

// A string list set up on the text fixture's tableau (id 1) and a folder for list files.
struct StringListFixture : TextFixture {
    CGL_TableauList tableaux;
    QTemporaryDir dir;

    StringListFixture()
    {
        tableau.mId = 1;
        tableaux.AddTableau(&tableau);
    }

    void SetUp(CGL_StringList &list, int kind = 0) { list.Init(&view, 25.0, 25.0, CGL_StringList::kFirstId, kind); }

    // A file of the header and the given record bytes, optionally cut to `length` bytes.
    std::string WriteFile(const char *name, int version, int32_t count,
                          const std::vector<std::vector<unsigned char>> &records, int length = -1)
    {
        RecordBytes b;
        b.bytes = {'S', 'L', 'S', 'T'};
        b.U(uint32_t(version), 4);
        b.U(uint32_t(count), 4);
        for (const auto &r : records)
            b.bytes.insert(b.bytes.end(), r.begin(), r.end());
        if (length >= 0)
            b.bytes.resize(size_t(length));
        const std::string path = dir.filePath(name).toStdString();
        QFile f(QString::fromStdString(path));
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char *>(b.bytes.data()), qint64(b.bytes.size()));
        return path;
    }

    // A label of the list, switched on, shown from `von` to `bis` km.
    static CGL_TextString *Label(CGL_StringList &list, int index, unsigned von = 0, unsigned bis = 20000)
    {
        CGL_TextString *label = list.At(index);
        label->mState |= CGL_TextString::kOn;
        label->mGrenzeVon = uint16_t(von);
        label->mGrenzeBis = uint16_t(bis);
        return label;
    }
};
