#pragma once

#include <memory>

namespace orvel {

class BC1Myyntila;
struct SalesKeyRecord;

// Where the order window reads a stored sales document from and saves it to:
// the sales document store in the program, a fake in the tests. The window
// owns its source.
class SalesOrderSource {
public:
    virtual ~SalesOrderSource() = default;

    // Reads the document of the key into the order, which the window has
    // cleared and left with one empty row that receives the first row read.
    // 0 when it was read, 1 when not (the store has said why).
    virtual int ReadOrder(BC1Myyntila& order, const SalesKeyRecord& key) = 0;
    // Stores the order from the caller's stage into the target stage, all or
    // nothing. 0 when it was stored, 1 when not (nothing written then).
    virtual int SaveOrder(BC1Myyntila& order, int callerState, int targetState) = 0;
};

} // namespace orvel
