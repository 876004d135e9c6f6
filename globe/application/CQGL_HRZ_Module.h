#pragma once

// The base of the program's drawable modules.
class CQGL_HRZ_Module
{
public:
    virtual ~CQGL_HRZ_Module() = default;
};
