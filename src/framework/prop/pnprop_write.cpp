// pnprop_write.cpp -- the property-tree text writer: tab indentation, aligned property lists, comments
//
//   // comment of A            <- node comments stand above the node as "// " lines
//   A(                         <- the symbol's text, then its property list
//      x = 1,                  <- pad (indent + one blank per byte of the text) + two blanks
//    ) {                       <- pad, ')', then the block
//   	5,                      <- children one tab deeper
//   },
#include "framework/prop/pnprop.h"

// Writes a tree as text by walking it depth first and appending to one string. PnPropToText starts
// each child of the given node at depth 0, without writing that node itself, and WriteText
// recurses one level deeper for each block. This helper formats comments for both nodes and
// properties: the caller writes the indent of the first line and the final line feed, while the
// prefix is repeated after each line feed inside the comment. "a\nb" with a tab as prefix becomes
// "// a", then a tab and "// b".
PnString PnPropFormatComment(const PnString& comment, const char* prefix)
{
    PnString out("// ");
    const char* text = comment.GetText();
    int32_t len = comment.GetLength();
    int32_t start = 0;
    for (int32_t i = 0; i < len; i++) {
        if (text[i] == '\n') {
            out.Append(text + start, i - start);
            out.Append("\n", 1);
            out.Append(prefix);
            out.Append("// ", 3);
            start = i + 1;
        }
    }
    out.Append(text + start, len - start);
    return out;
}

namespace {

PnString Padded(const PnString& base, int32_t blanks)
{
    PnString s(base);
    s.AppendChars(blanks, ' ');
    return s;
}

void WriteProperties(PnString& out, const PnPropNode* node, const PnString& pad, int trailingComments)
{
    // The list is opened without checking for an empty one; the caller makes sure there is at
    // least one property.
    out.Append("(\n", 2);
    for (const PnPropEntry* e = node->GetFirstProperty(); e; e = e->next) {
        PnString value = e->value.GetOutputText();
        const char* name = e->name.GetText();
        if (e->comment.IsEmpty()) {
            out.AppendFormat("%s  %s = %s,\n", pad.GetText(), name, value.GetText());
        } else if (trailingComments) {
            // Built separately to measure it: "  x = 1, " is 9 bytes, so further comment lines
            // start 9 blanks after the pad, under the first one. The comma precedes the comment,
            // which would otherwise swallow it.
            PnString item;
            item.Format("  %s = %s, ", name, value.GetText());
            PnString under = Padded(pad, item.GetLength());
            out.AppendFormat("%s%s%s\n", pad.GetText(), item.GetText(),
                             PnPropFormatComment(e->comment, under.GetText()).GetText());
        } else {
            PnString pad2 = Padded(pad, 2);
            out.AppendFormat("%s%s\n%s%s = %s,\n", pad2.GetText(),
                             PnPropFormatComment(e->comment, pad2.GetText()).GetText(), pad2.GetText(), name,
                             value.GetText());
        }
    }
    // No line feed here, because WriteText goes on along this line with either a block or a comma.
    out.AppendFormat("%s)", pad.GetText());
}

} // namespace

void PnPropNode::WriteText(PnString& out, const PnPropNode* node, int32_t depth, int trailingComments)
{
    PnString indent;
    indent.AssignChars(depth, '\t');
    if (!node->m_comment.IsEmpty()) {
        out.AppendFormat("%s%s\n", indent.GetText(), PnPropFormatComment(node->m_comment, indent.GetText()).GetText());
    }
    PnString text;
    if (node->m_iKind == PNPROP_VALUE) {
        text = node->m_value.GetOutputText();
    } else {
        // Called for its side effect: it formats a number set by a program into the stored string
        // that the next line takes. Symbols are written this way, without the quotes that
        // GetOutputText adds to strings.
        node->m_value.GetText();
        text = node->m_value.GetString();
    }
    out.AppendFormat("%s%s", indent.GetText(), text.GetText());
    if (node->m_pFirstProp) {
        WriteProperties(out, node, Padded(indent, text.GetLength()), trailingComments);
    }
    if (node->m_pFirstChild) {
        out.Append(" {\n", 3);
        for (const PnPropNode* c = node->m_pFirstChild; c; c = c->m_pNext) {
            WriteText(out, c, depth + 1, trailingComments);
        }
        out.AppendFormat("%s},\n", indent.GetText());
    } else {
        out.Append(",\n", 2);
    }
}

PnString PnPropToText(const PnPropNode* node, int trailingComments)
{
    PnString out;
    for (const PnPropNode* c = node ? node->GetFirstChild() : nullptr; c; c = c->GetNext()) {
        PnPropNode::WriteText(out, c, 0, trailingComments);
    }
    return out;
}
