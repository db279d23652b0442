/*
 * Reads XML with libxml2 and returns what it finds as string lists that a test can compare. Each
 * function that takes a document parses the bytes itself and frees the tree before returning, so
 * the results are copies that do not depend on it. A document that is not well-formed gives a text
 * in the list instead of an exception. Parsing is done with XML_PARSE_NONET, which keeps the
 * parser from fetching anything over the network.
 */
#include "tests/finance/xml_check.h"

#include "tests/support/source_tree.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>

namespace orvel::test {

namespace {

void Collect(void* context, const xmlError* error) {
    // The context is the list registered together with the handler. The messages of libxml2 end in
    // a line break, hence the trimming.
    auto* messages = static_cast<QStringList*>(context);
    *messages << QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed());
}

void CollectError(void* context, xmlError* error) {
    Collect(context, error);
}

// Lists a parent before its children, which gives document order. The walk starts below the node
// it is given, so for <a><b><c/></b></a> the root yields "b" and "b/c". Text, comments and CDATA
// are passed over.
void CollectPaths(const xmlNode* parent, const QString& prefix, QStringList& paths) {
    for (const xmlNode* child = parent->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const QString path = prefix + QString::fromUtf8(reinterpret_cast<const char*>(child->name));
        paths << path;
        CollectPaths(child, path + QLatin1Char('/'), paths);
    }
}

} // namespace

QStringList ElementPaths(const QByteArray& document) {
    xmlDoc* doc = xmlReadMemory(document.constData(), static_cast<int>(document.size()), "document.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr)
        return {QStringLiteral("<not well-formed>")};
    QStringList paths;
    CollectPaths(xmlDocGetRootElement(doc), QString(), paths);
    xmlFreeDoc(doc);
    return paths;
}

QString StandardsDir() {
    return test::SourceTree() + QStringLiteral("/tests/fixtures/standards");
}

QStringList SchemaErrors(const QString& schemaPath, const QByteArray& document) {
    QStringList messages;
    xmlSchemaParserCtxt* parser = xmlSchemaNewParserCtxt(schemaPath.toLocal8Bit().constData());
    // Set before parsing, so that faults in the schema itself land in the list too.
    xmlSchemaSetParserStructuredErrors(parser, CollectError, &messages);
    xmlSchema* schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (schema == nullptr)
        return messages << QStringLiteral("schema %1 did not compile").arg(schemaPath);
    // Without the two options that silence the parser, libxml2 reports where a broken document
    // fails on its own error output; the list gets only the fixed text below.
    xmlDoc* doc = xmlReadMemory(document.constData(), static_cast<int>(document.size()), "document.xml", nullptr,
                                XML_PARSE_NONET);
    if (doc == nullptr) {
        messages << QStringLiteral("the document is not well-formed");
    } else {
        xmlSchemaValidCtxt* validation = xmlSchemaNewValidCtxt(schema);
        xmlSchemaSetValidStructuredErrors(validation, CollectError, &messages);
        // A nonzero result may come without any message, and an empty list means valid to the
        // caller, so a text is added for that case.
        if (xmlSchemaValidateDoc(validation, doc) != 0 && messages.isEmpty())
            messages << QStringLiteral("the document does not validate");
        // The validation context refers to the schema and the document, so it is freed before
        // both.
        xmlSchemaFreeValidCtxt(validation);
        xmlFreeDoc(doc);
    }
    xmlSchemaFree(schema);
    return messages;
}

QStringList XPathTexts(const QByteArray& document, const QString& expression) {
    QStringList texts;
    xmlDoc* doc = xmlReadMemory(document.constData(), static_cast<int>(document.size()), "document.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr)
        return {QStringLiteral("<not well-formed>")};
    xmlXPathContext* context = xmlXPathNewContext(doc);
    const QByteArray path = expression.toUtf8();
    xmlXPathObject* result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.constData()), context);
    // Only expressions that select nodes give texts. One that yields a number or a string, such as
    // count(//a), and one that cannot be evaluated both give an empty list.
    if (result != nullptr && result->nodesetval != nullptr) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            // Works for attributes as well as elements, so @Kind can be selected. The content is
            // allocated for the caller and has to be released with xmlFree.
            xmlChar* content = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
            texts << QString::fromUtf8(reinterpret_cast<const char*>(content));
            xmlFree(content);
        }
    }
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    xmlFreeDoc(doc);
    return texts;
}

} // namespace orvel::test
