#pragma once

#include "BasisApplication.h"

// The application core of a demo: it never unpacks or keeps options.
class DemoApplication : public BasisApplication
{
public:
    using BasisApplication::BasisApplication;
    Unzip2 *unzip() override { return nullptr; }
    VLOptionenManager *optionenManager() override { return nullptr; }
};
