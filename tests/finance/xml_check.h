#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvel::test {

// The messages of validating the document against the schema file (empty
// when it validates); a schema that does not compile gives its own messages.
QStringList SchemaErrors(const QString& schemaPath, const QByteArray& document);

// The text content of the elements that the XPath expression selects, in
// document order; no namespaces are registered, so use local-name().
QStringList XPathTexts(const QByteArray& document, const QString& expression);

// Every element below the root in document order, each as its path from the
// root's children down ("InvoiceRow/RowVatAmount"), without namespaces.
QStringList ElementPaths(const QByteArray& document);

// The folder of the public schemas.
QString StandardsDir();

} // namespace orvel::test
