// The spreadsheet and XML libraries are opened when a spreadsheet is first
// written or read, or an XML message first built, not at start.
#include "platform/loader/lazy_library.h"

#include <freexl.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlsave.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

// Hands out the one xlsxwriter object that the writing functions below go through. It is a static
// inside a function, so it is made on the first call and not before main, and the language makes
// threads that arrive together wait for one construction. An object at file level could be used by
// another file's initialiser before it was made; a function has no such order to keep.
orvel::LazyLibrary& LibXlsxwriter() {
    // The name to open comes in as a macro from outside this file, so the library's name is set in
    // one place and not spelled again beside each function.
    static orvel::LazyLibrary library(ORVEL_XLSXWRITER_SONAME);
    return library;
}

// The same pattern for libzip. The functions listed under it open an archive, look up an entry,
// ask its size and stream it, and zip_discard ends the work; none of them adds or changes an
// entry, so the code that uses this list reads archives and leaves writing to xlsxwriter.
orvel::LazyLibrary& LibZip() {
    static orvel::LazyLibrary library(ORVEL_LIBZIP_SONAME);
    return library;
}

// The same pattern for FreeXL, which ReadXls goes through and which is kept apart from libzip and
// libxml2, since an .xls file needs neither. Its functions answer with a status and put their
// results through pointers, so those pointers are passed on as they came and the results land in
// the caller's own variables.
orvel::LazyLibrary& LibFreexl() {
    static orvel::LazyLibrary library(ORVEL_FREEXL_SONAME);
    return library;
}

// The same pattern for libxml2. This accessor has a second user besides the list below:
// ForwardXmlFree asks it for a variable, not for a function. Both must go to the same object,
// because memory that one libxml2 allocated has to go back to the deallocator of that same
// libxml2.
orvel::LazyLibrary& LibXml2() {
    static orvel::LazyLibrary library(ORVEL_LIBXML2_SONAME);
    return library;
}

// libxml2 keeps its deallocator in a variable, which callers call through:
// this one hands every call on to the library's own.
void ForwardXmlFree(void* memory) {
    (*static_cast<xmlFreeFunc*>(LibXml2().Symbol("xmlFree")))(memory);
}

} // namespace

extern "C" {
// The libxml2 headers declare xmlFree as a variable with C linkage, so a function alone would not
// satisfy code that calls through it. It starts out pointing at the forwarder, and the address of
// a function needs no code to run at start. On a call, the symbol looked up is the address of the
// library's own variable, which is why it is cast to a pointer to a function pointer and read once
// more before the call. Attribute in the .xlsx reader frees its strings this way.
xmlFreeFunc xmlFree = ForwardXmlFree;
}

// A row names the accessor of the library, the return type, the function, its typed parameters and
// the same parameters bare for passing on. The last two lists must keep one order: row and col
// swapped in the second would still convert as integers and put cells in the wrong place. The
// types must follow the library's header, and the accessor must be that of the library which
// exports the name. The four names with leading underscores are there because libxml2's headers
// turn xmlGenericError, xmlStructuredError and their contexts into calls of them.
ORVEL_LAZY_FUNCTION(LibXlsxwriter(), void, format_set_bold, (lxw_format * format), (format))
ORVEL_LAZY_FUNCTION(LibXlsxwriter(), void, format_set_num_format, (lxw_format * format, const char* num_format),
                    (format, num_format))
ORVEL_LAZY_FUNCTION(LibXlsxwriter(), char*, lxw_strerror, (lxw_error error_num), (error_num))
ORVEL_LAZY_FUNCTION(LibXlsxwriter(), lxw_format*, workbook_add_format, (lxw_workbook * workbook), (workbook))
ORVEL_LAZY_FUNCTION(LibXlsxwriter(), lxw_worksheet*, workbook_add_worksheet,
                    (lxw_workbook * workbook, const char* sheetname), (workbook, sheetname))
ORVEL_LAZY_FUNCTION(LibXlsxwriter(), lxw_error, workbook_close, (lxw_workbook * workbook), (workbook))
ORVEL_LAZY_FUNCTION(LibXlsxwriter(), lxw_workbook*, workbook_new_opt,
                    (const char* filename, lxw_workbook_options* options), (filename, options))
ORVEL_LAZY_FUNCTION(LibXlsxwriter(), lxw_error, worksheet_set_column,
                    (lxw_worksheet * worksheet, lxw_col_t first_col, lxw_col_t last_col, double width,
                     lxw_format* format),
                    (worksheet, first_col, last_col, width, format))
ORVEL_LAZY_FUNCTION(LibXlsxwriter(), lxw_error, worksheet_write_boolean,
                    (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, int value, lxw_format* format),
                    (worksheet, row, col, value, format))
ORVEL_LAZY_FUNCTION(LibXlsxwriter(), lxw_error, worksheet_write_number,
                    (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, double number, lxw_format* format),
                    (worksheet, row, col, number, format))
ORVEL_LAZY_FUNCTION(LibXlsxwriter(), lxw_error, worksheet_write_string,
                    (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char* string, lxw_format* format),
                    (worksheet, row, col, string, format))

ORVEL_LAZY_FUNCTION(LibZip(), void, zip_discard, (zip_t * a0), (a0))
ORVEL_LAZY_FUNCTION(LibZip(), int, zip_fclose, (zip_file_t * a0), (a0))
ORVEL_LAZY_FUNCTION(LibZip(), zip_file_t*, zip_fopen, (zip_t * a0, const char* a1, zip_flags_t a2), (a0, a1, a2))
ORVEL_LAZY_FUNCTION(LibZip(), zip_int64_t, zip_fread, (zip_file_t * a0, void* a1, zip_uint64_t a2), (a0, a1, a2))
ORVEL_LAZY_FUNCTION(LibZip(), zip_int64_t, zip_name_locate, (zip_t * a0, const char* a1, zip_flags_t a2), (a0, a1, a2))
ORVEL_LAZY_FUNCTION(LibZip(), zip_t*, zip_open, (const char* a0, int a1, int* a2), (a0, a1, a2))
ORVEL_LAZY_FUNCTION(LibZip(), int, zip_stat, (zip_t * a0, const char* a1, zip_flags_t a2, zip_stat_t* a3),
                    (a0, a1, a2, a3))
ORVEL_LAZY_FUNCTION(LibZip(), void, zip_stat_init, (zip_stat_t * a0), (a0))

ORVEL_LAZY_FUNCTION(LibFreexl(), int, freexl_close, (const void* xls_handle), (xls_handle))
ORVEL_LAZY_FUNCTION(LibFreexl(), int, freexl_get_cell_value,
                    (const void* xls_handle, unsigned int row, unsigned short column, FreeXL_CellValue* value),
                    (xls_handle, row, column, value))
ORVEL_LAZY_FUNCTION(LibFreexl(), int, freexl_get_info,
                    (const void* xls_handle, unsigned short what, unsigned int* info), (xls_handle, what, info))
ORVEL_LAZY_FUNCTION(LibFreexl(), int, freexl_get_worksheet_name,
                    (const void* xls_handle, unsigned short sheet_index, const char** string),
                    (xls_handle, sheet_index, string))
ORVEL_LAZY_FUNCTION(LibFreexl(), int, freexl_open, (const char* path, const void** xls_handle), (path, xls_handle))
ORVEL_LAZY_FUNCTION(LibFreexl(), int, freexl_select_active_worksheet,
                    (const void* xls_handle, unsigned short sheet_index), (xls_handle, sheet_index))
ORVEL_LAZY_FUNCTION(LibFreexl(), int, freexl_worksheet_dimensions,
                    (const void* xls_handle, unsigned int* rows, unsigned short* columns), (xls_handle, rows, columns))

ORVEL_LAZY_FUNCTION(LibXml2(), xmlGenericErrorFunc*, __xmlGenericError, (), ())
ORVEL_LAZY_FUNCTION(LibXml2(), void**, __xmlGenericErrorContext, (), ())
ORVEL_LAZY_FUNCTION(LibXml2(), xmlStructuredErrorFunc*, __xmlStructuredError, (), ())
ORVEL_LAZY_FUNCTION(LibXml2(), void**, __xmlStructuredErrorContext, (), ())
ORVEL_LAZY_FUNCTION(LibXml2(), xmlNodePtr, xmlAddChild, (xmlNodePtr parent, xmlNodePtr cur), (parent, cur))
ORVEL_LAZY_FUNCTION(LibXml2(), const xmlChar*, xmlBufferContent, (const xmlBuffer* buf), (buf))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlBufferPtr, xmlBufferCreate, (), ())
ORVEL_LAZY_FUNCTION(LibXml2(), void, xmlBufferFree, (xmlBufferPtr buf), (buf))
ORVEL_LAZY_FUNCTION(LibXml2(), int, xmlBufferLength, (const xmlBuffer* buf), (buf))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlNodePtr, xmlDocGetRootElement, (const xmlDoc* doc), (doc))
ORVEL_LAZY_FUNCTION(LibXml2(), void, xmlFreeDoc, (xmlDocPtr cur), (cur))
ORVEL_LAZY_FUNCTION(LibXml2(), void, xmlFreeNode, (xmlNodePtr cur), (cur))
ORVEL_LAZY_FUNCTION(LibXml2(), void, xmlFreeTextReader, (xmlTextReaderPtr reader), (reader))
ORVEL_LAZY_FUNCTION(LibXml2(), int, xmlIsBlankNode, (const xmlNode* node), (node))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlNodePtr, xmlNewCDataBlock, (xmlDocPtr doc, const xmlChar* content, int len),
                    (doc, content, len))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlCharEncodingHandlerPtr, xmlNewCharEncodingHandler,
                    (const char* name, xmlCharEncodingInputFunc input, xmlCharEncodingOutputFunc output),
                    (name, input, output))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlNodePtr, xmlNewDocNode,
                    (xmlDocPtr doc, xmlNsPtr ns, const xmlChar* name, const xmlChar* content), (doc, ns, name, content))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlNodePtr, xmlNewDocTextLen, (xmlDocPtr doc, const xmlChar* content, int len),
                    (doc, content, len))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlNsPtr, xmlNewNs, (xmlNodePtr node, const xmlChar* href, const xmlChar* prefix),
                    (node, href, prefix))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlDocPtr, xmlReadMemory,
                    (const char* buffer, int size, const char* URL, const char* encoding, int options),
                    (buffer, size, URL, encoding, options))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlTextReaderPtr, xmlReaderForIO,
                    (xmlInputReadCallback ioread, xmlInputCloseCallback ioclose, void* ioctx, const char* URL,
                     const char* encoding, int options),
                    (ioread, ioclose, ioctx, URL, encoding, options))
ORVEL_LAZY_FUNCTION(LibXml2(), int, xmlSaveClose, (xmlSaveCtxtPtr ctxt), (ctxt))
ORVEL_LAZY_FUNCTION(LibXml2(), long, xmlSaveDoc, (xmlSaveCtxtPtr ctxt, xmlDocPtr doc), (ctxt, doc))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlSaveCtxtPtr, xmlSaveToBuffer,
                    (xmlBufferPtr buffer, const char* encoding, int options), (buffer, encoding, options))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlNsPtr, xmlSearchNs, (xmlDocPtr doc, xmlNodePtr node, const xmlChar* nameSpace),
                    (doc, node, nameSpace))
ORVEL_LAZY_FUNCTION(LibXml2(), void, xmlSetGenericErrorFunc, (void* ctx, xmlGenericErrorFunc handler), (ctx, handler))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlAttrPtr, xmlSetProp, (xmlNodePtr node, const xmlChar* name, const xmlChar* value),
                    (node, name, value))
ORVEL_LAZY_FUNCTION(LibXml2(), void, xmlSetStructuredErrorFunc, (void* ctx, xmlStructuredErrorFunc handler),
                    (ctx, handler))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlChar*, xmlStrdup, (const xmlChar* cur), (cur))
ORVEL_LAZY_FUNCTION(LibXml2(), const xmlChar*, xmlTextReaderConstLocalName, (xmlTextReaderPtr reader), (reader))
ORVEL_LAZY_FUNCTION(LibXml2(), const xmlChar*, xmlTextReaderConstValue, (xmlTextReaderPtr reader), (reader))
ORVEL_LAZY_FUNCTION(LibXml2(), int, xmlTextReaderDepth, (xmlTextReaderPtr reader), (reader))
ORVEL_LAZY_FUNCTION(LibXml2(), xmlChar*, xmlTextReaderGetAttribute, (xmlTextReaderPtr reader, const xmlChar* name),
                    (reader, name))
ORVEL_LAZY_FUNCTION(LibXml2(), int, xmlTextReaderIsEmptyElement, (xmlTextReaderPtr reader), (reader))
ORVEL_LAZY_FUNCTION(LibXml2(), int, xmlTextReaderMoveToElement, (xmlTextReaderPtr reader), (reader))
ORVEL_LAZY_FUNCTION(LibXml2(), int, xmlTextReaderMoveToFirstAttribute, (xmlTextReaderPtr reader), (reader))
ORVEL_LAZY_FUNCTION(LibXml2(), int, xmlTextReaderMoveToNextAttribute, (xmlTextReaderPtr reader), (reader))
ORVEL_LAZY_FUNCTION(LibXml2(), int, xmlTextReaderNodeType, (xmlTextReaderPtr reader), (reader))
ORVEL_LAZY_FUNCTION(LibXml2(), int, xmlTextReaderRead, (xmlTextReaderPtr reader), (reader))
ORVEL_LAZY_FUNCTION(LibXml2(), void, xmlTextReaderSetStructuredErrorHandler,
                    (xmlTextReaderPtr reader, xmlStructuredErrorFunc f, void* arg), (reader, f, arg))
ORVEL_LAZY_FUNCTION(LibXml2(), void, xmlUnlinkNode, (xmlNodePtr cur), (cur))
