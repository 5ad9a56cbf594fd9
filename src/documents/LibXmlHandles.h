#pragma once

// Private to src/documents: owning handles for libxml2 objects, each freed by its libxml2 free
// function. Never include this header outside this folder.

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>

#include <memory>

namespace kovrex::libxml {

struct DocFree
{
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
struct XPathContextFree
{
    void operator()(xmlXPathContext *context) const { xmlXPathFreeContext(context); }
};
struct XPathObjectFree
{
    void operator()(xmlXPathObject *object) const { xmlXPathFreeObject(object); }
};
struct ParserContextFree
{
    void operator()(xmlParserCtxt *context) const { xmlFreeParserCtxt(context); }
};
struct CharsFree
{
    void operator()(xmlChar *chars) const { xmlFree(chars); }
};

struct SchemaParserContextFree
{
    void operator()(xmlSchemaParserCtxt *context) const { xmlSchemaFreeParserCtxt(context); }
};
struct SchemaFree
{
    void operator()(xmlSchema *schema) const { xmlSchemaFree(schema); }
};
struct SchemaValidContextFree
{
    void operator()(xmlSchemaValidCtxt *context) const { xmlSchemaFreeValidCtxt(context); }
};

using Doc = std::unique_ptr<xmlDoc, DocFree>;
using XPathContext = std::unique_ptr<xmlXPathContext, XPathContextFree>;
using XPathObject = std::unique_ptr<xmlXPathObject, XPathObjectFree>;
using ParserContext = std::unique_ptr<xmlParserCtxt, ParserContextFree>;
using Chars = std::unique_ptr<xmlChar, CharsFree>;
using SchemaParserContext = std::unique_ptr<xmlSchemaParserCtxt, SchemaParserContextFree>;
using Schema = std::unique_ptr<xmlSchema, SchemaFree>;
using SchemaValidContext = std::unique_ptr<xmlSchemaValidCtxt, SchemaValidContextFree>;

// The error record handed to a structured error handler (const from libxml2 2.12 on).
#if LIBXML_VERSION >= 21200
using ErrorRecord = const xmlError *;
#else
using ErrorRecord = xmlError *;
#endif

// Parser options for every document the workbench reads: no network, no DTD loading, no entity
// substitution, and no messages on stderr (errors are reported by the callers).
constexpr int kSafeParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

} // namespace kovrex::libxml
