#pragma once

namespace plataforma {

// Descriptors 0, 1 and 2 are the standard streams, whoever started the process. One that a scheduler or
// a service left closed would be the next one a file or socket takes (Qt's wake-up pipe, the database
// connection), and the program's own text would go into it: each closed one is opened on the null device.
// Call first thing in main, before Qt or the client library opens anything. On Windows nothing is needed:
// a missing standard handle is never lent to anything else, and writing to it is writing nowhere.
void ReservarFluxosPadrao();

} // namespace plataforma
