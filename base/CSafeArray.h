#pragma once

// A view of an array and its element count, passed by value. An index outside the array
// reads the first element, so a caller walking past either end of a curve gets an end
// point rather than foreign memory.
template <class T>
class CSafeArray
{
public:
    CSafeArray(T *array, int count)
        : mArray(array), mCount(count)
    {
    }

    T &operator[](int i) const { return (i >= 0 && i < mCount) ? mArray[i] : mArray[0]; }
    int Count() const { return mCount; }
    T *Data() const { return mArray; }

private:
    T *mArray;
    int mCount;
};

