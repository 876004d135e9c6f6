#pragma once

// A fresh toolkit for each test: its own resource list and globals, a temporary folder for
// descriptions (written with CR LF line ends), the error box answered and recorded, and the
// end of the program recorded instead of taken.
#include "CG3DGlobals.h"
#include "CG3DResChild.h"
#include "CG3DResourceList.h"
#include "GlobalBoxes.h"
#include "GlobalErrorLog.h"
#include "GlobalMetrics.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Interface3dFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        qputenv("VELMORA_GLOBE_LOG_DIR", QFile::encodeName(mDir.filePath(QStringLiteral("log"))));
        mGlobals.mWindowWidth = 1000;
        mGlobals.mWindowHeight = 600;
        gGlobals = &mGlobals;
        SetGlobalRetinaScaleFactor(1.0f);
        CG3DResChild::ResetLastLaidOut();
        mList = std::make_unique<CG3DResourceList>();
        sExitStatus.reset();
        GlobalSetExitFunction([](int status) { sExitStatus = status; });
        GlobalSetBoxRunner([this](const SBoxRequest &request) {
            mBoxes.push_back(request.text.toStdString());
            return 0;
        });
    }

    void TearDown() override
    {
        mList.reset();
        gGlobals = nullptr;
        SetGlobalRetinaScaleFactor(2.0f);
        GlobalSetExitFunction(nullptr);
        GlobalSetBoxRunner(nullptr);
        qunsetenv("VELMORA_GLOBE_LOG_DIR");
    }

    // Writes a description: one line per entry, fields separated by TAB, CR LF line ends.
    std::string write(const std::string &name, const std::vector<std::string> &lines,
                      const std::string &lineEnd = "\r\n")
    {
        std::string bytes;
        for (const std::string &line : lines)
            bytes += line + lineEnd;
        return writeBytes(name, bytes);
    }

    std::string writeBytes(const std::string &name, const std::string &bytes)
    {
        const QString path = mDir.filePath(QString::fromStdString(name));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            ADD_FAILURE() << "cannot write " << name;
        file.write(bytes.data(), qint64(bytes.size()));
        return QFile::encodeName(path).toStdString();
    }

    std::string folder() const { return QFile::encodeName(mDir.path()).toStdString() + "/"; }

    // Reads a description; true when it loaded without an error box.
    bool load(const std::vector<std::string> &lines)
    {
        return mList->Read(write("test.r3d", lines)) && mBoxes.empty();
    }

    template <class T>
    T *node(const std::string &name)
    {
        for (const auto &n : mList->mNodes) {
            if (n->mName == name)
                return dynamic_cast<T *>(n.get());
        }
        return nullptr;
    }

    QTemporaryDir mDir;
    CG3DGlobals mGlobals;
    std::unique_ptr<CG3DResourceList> mList;
    std::vector<std::string> mBoxes;
    static inline std::optional<int> sExitStatus;
};
