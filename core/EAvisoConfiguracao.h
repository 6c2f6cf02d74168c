#pragma once

#include "Exception.h"

// A condition the operator can put right, found before anything is written to the database.
class EAvisoConfiguracao : public Exception
{
public:
    using Exception::Exception;
};
