#pragma once

#include <QByteArray>
#include <QtGlobal>

// Reads the wire format of protocol buffers field by field, without a schema: varints,
// zig-zag varints, length-delimited bytes and fixed-size fields. Any read past the end
// or a malformed varint sets the error flag; after that every read returns 0 or empty.
class ProtobufReader
{
public:
    enum WireType { Varint = 0, Fixed64 = 1, LengthDelimited = 2, Fixed32 = 5 };

    explicit ProtobufReader(const QByteArray &data);
    ProtobufReader(const char *begin, const char *end);

    bool atEnd() const { return mPos >= mEnd || mFailed; }
    bool failed() const { return mFailed; }
    qint64 position() const { return mPos - mBegin; }

    quint64 readVarint();
    qint64 readSignedVarint();      // zig-zag coded
    QByteArray readBytes();         // length-delimited
    // Reads a field key; false at the end or on an error.
    bool readKey(int *field, int *wireType);
    // Skips the value of a field with the given wire type.
    void skip(int wireType);
    // A reader over the next length-delimited value; this reader moves past it.
    ProtobufReader readMessage();

private:
    const char *mBegin;
    const char *mPos;
    const char *mEnd;
    bool mFailed = false;
};
