#pragma once

#include <QString>

// The driver setting that names the client library a connection loads when it opens.
struct DriverFirebird
{
    // Path of the client library; empty loads the platform's default one.
    QString VendorLib;
};
