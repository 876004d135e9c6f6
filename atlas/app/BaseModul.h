#pragma once

#include <QString>

// Small file helpers of the HTML loader: existence, copying, removal, a byte-size text,
// reading a UTF-8 text file and the URL schemes that name remote files.
class BaseModul
{
public:
    BaseModul();

    // True when a file or a folder of that path exists.
    bool isFile(const QString &path) const;
    // Copies `source` to `target`, creating the target's folder with its missing parents
    // and replacing an existing target file. False when the source is missing or the
    // folder or the copy cannot be made.
    bool copyTo(const QString &source, const QString &target) const;
    // True when the file existed and was removed; false for an empty path.
    bool removeFile(const QString &path) const;
    // True for exactly "http", "ftp" and "https"; URL parsing gives schemes in lower case.
    bool isRemoteScheme(const QString &scheme) const;

    // "1023 B", "1 KB", "1.00 MB", "1.00 GB"; a null string below 0.
    static QString bytesToSize(qint64 bytes);
    // The file's content decoded as UTF-8 up to its first NUL byte; empty when the file
    // is missing or cannot be opened.
    static QString fopenutf8(const QString &path);

    // Takes the process's current folder again.
    void loadConnector();

protected:
    QString m_currentPath;
};
