// zint is opened when the first barcode is drawn, not at start.
#include "platform/loader/lazy_library.h"

#include <zint.h>

namespace {

// Built on the first call and shared by the four wrappers below. Each wrapper keeps the address it
// finds in a static of its own; a lookup that throws leaves that static unset, so the next call
// tries again.
orvel::LazyLibrary& LibZint() {
    static orvel::LazyLibrary library(ORVEL_ZINT_SONAME);
    return library;
}

} // namespace

ORVEL_LAZY_FUNCTION(LibZint(), int, ZBarcode_Buffer_Vector, (struct zint_symbol * symbol, int rotate_angle),
                    (symbol, rotate_angle))
ORVEL_LAZY_FUNCTION(LibZint(), struct zint_symbol*, ZBarcode_Create, (), ())
ORVEL_LAZY_FUNCTION(LibZint(), void, ZBarcode_Delete, (struct zint_symbol * symbol), (symbol))
ORVEL_LAZY_FUNCTION(LibZint(), int, ZBarcode_Encode,
                    (struct zint_symbol * symbol, const unsigned char* source, int length), (symbol, source, length))
