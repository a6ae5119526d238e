// pnprop_test.cpp -- the property tree: value conversion, navigation, properties and editing
#include "framework/prop/pnprop.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/prop/prop_testing.h"

namespace {

// Exercises the property tree without the parser: values are built by hand and trees come mostly
// from Letters, which makes one symbol child per character. The tests cover when a value's text is
// turned into a number, how out-of-range indexes and absent names are answered, and how sibling
// links survive edits. Trees made with new or returned by the clone and detach functions belong to
// the test and end in PnPropDelete, except those handed to MoveChildren, which takes its source
// away.
class PnPropTest : public wztest::OwnHeapTest {};

// Builds a value with its conversion still pending: the text is stored, and the flag beside the
// type makes the first numeric read parse it.
PnPropValue Parsed(const char* text, uint32_t type) { return PnPropValue(PnString(text), type | PNPROP_UNCONVERTED); }

// A root with symbol children named by the letters of names.
PnPropTree* Letters(const char* names)
{
    // The caller owns the root. AddChild yields a blank node, so kind and value are both set to
    // make it a symbol. Repeated letters are kept as separate children: "ABAC" gives four, two of
    // them named A.
    auto* tree = new PnPropTree;
    for (const char* p = names; *p; p++) {
        PnPropNode* n = tree->AddChild();
        n->SetKind(PNPROP_SYMBOL);
        n->SetValue(PnPropValue(PnString(std::string(1, *p).c_str()), PNPROP_STRING));
    }
    return tree;
}

TEST_F(PnPropTest, ValueConversion)
{
    // Integers clamp to the int32 range instead of wrapping. An integer's float is taken from the
    // clamped number, so 99999999999 becomes 2147483647, whose nearest float is 2147483648. A real
    // keeps its own float and only its integer side is clamped: 3.0e10 reads as INT32_MAX but
    // stays 3.0e10f. Fractions are cut toward zero, so -2.7 gives -2.
    const struct {
        const char* text;
        uint32_t type;
        int32_t i;
        float f;
    } cases[] = {
        {"12abc", PNPROP_INT, 12, 12.0f},
        {"1.5", PNPROP_REAL, 1, 1.5f},
        {"-2.7", PNPROP_REAL, -2, -2.7f},
        {"99999999999", PNPROP_INT, INT32_MAX, 2147483648.0f},
        {"-99999999999", PNPROP_INT, INT32_MIN, -2147483648.0f},
        {"3.0e10", PNPROP_REAL, INT32_MAX, 3.0e10f},
        {"-3.0e10", PNPROP_REAL, INT32_MIN, -3.0e10f},
    };
    for (const auto& c : cases) {
        PnPropValue v = Parsed(c.text, c.type);
        // GetInt has to come first: it performs the conversion whose cleared flag the GetType
        // check then sees, and GetFloat afterwards reads the result of that same conversion.
        EXPECT_EQ(v.GetInt(), c.i) << c.text;
        EXPECT_EQ(v.GetType(), c.type) << c.text; // converted once, the flag cleared
        EXPECT_EQ(v.GetFloat(), c.f) << c.text;
        EXPECT_STREQ(v.GetText(), c.text);
    }

    // NaN lies outside no bound, so clamping alone would not settle it; the integer read has to
    // give 0.
    EXPECT_EQ(Parsed("nan.", PNPROP_REAL).GetInt(), 0); // a run strtod reads as NaN

    // A string converts on every read and stays a string.
    PnPropValue s = Parsed("15", PNPROP_STRING);
    EXPECT_EQ(s.GetInt(), 15);
    EXPECT_EQ(s.GetInt(), 15);
    EXPECT_EQ(s.GetFloat(), 15.0f);
    EXPECT_EQ(s.GetType(), uint32_t(PNPROP_STRING));

    // The blank value of a lone comma: unconverted integer without text.
    PnPropValue blank(PnString(), PNPROP_INT | PNPROP_UNCONVERTED);
    // The order of these three reads matters. GetText does not convert, so the text is still blank
    // here; GetInt then clears the pending flag, and from that point the text is made from the
    // number 0.
    EXPECT_STREQ(blank.GetText(), "");
    EXPECT_EQ(blank.GetInt(), 0);
    EXPECT_STREQ(blank.GetText(), "0"); // converted now, so the number has a text

    // Numbers set by a program get their text from the number.
    EXPECT_STREQ(PnPropValue::MakeInt(-5).GetText(), "-5");
    // Reals are formatted with six decimals, so text made from a number can be longer than what a
    // person would type.
    EXPECT_STREQ(PnPropValue::MakeReal(2.5f).GetText(), "2.500000");
    // With a type of 7 neither direction converts: no text is made from a number, and the text 3
    // reads as 0.
    EXPECT_STREQ(PnPropValue(PnString(), 7).GetText(), "");
    EXPECT_EQ(PnPropValue(PnString("3"), 7).GetInt(), 0);

    // The output form puts quotes around strings, so that they can be read back as strings, and
    // keeps a number's original spelling: 1.50 is not shortened to 1.5.
    EXPECT_STREQ(Parsed("x", PNPROP_STRING).GetOutputText().GetText(), "\"x\"");
    EXPECT_STREQ(Parsed("", PNPROP_STRING).GetOutputText().GetText(), "\"\"");
    EXPECT_STREQ(Parsed("1.50", PNPROP_REAL).GetOutputText().GetText(), "1.50");
}

TEST_F(PnPropTest, MissingPropertyReadsEmpty)
{
    PnPropTree tree;
    // Held by reference so that the address can be compared: a missing property answers with the
    // one shared Empty object, not with a new value.
    const PnPropValue& v = tree.GetProperty("none");
    EXPECT_EQ(&v, &PnPropValue::Empty);
    EXPECT_EQ(v.GetInt(), 0);
    EXPECT_EQ(v.GetFloat(), 0.0f);
    EXPECT_STREQ(v.GetText(), "");
    PnPropValue def = PnPropValue::MakeInt(9);
    EXPECT_EQ(tree.GetProperty("none", def).GetInt(), 9);
    // A default passed by the caller takes the place of Empty for an absent name and for an index
    // past the end alike.
    EXPECT_EQ(tree.GetPropertyAt(3, def).GetInt(), 9);
    EXPECT_EQ(&tree.GetPropertyAt(0), &PnPropValue::Empty);
    EXPECT_EQ(tree.GetPropertyName(0), nullptr);
    EXPECT_EQ(tree.GetPropertyComment(0), nullptr);
    EXPECT_EQ(tree.HasProperty("none"), 0);
    EXPECT_EQ(tree.HasProperty(nullptr), 0);
}

TEST_F(PnPropTest, Properties)
{
    PnPropTree tree;
    // Properties keep the order in which they were first set, and the index-based calls below rely
    // on it: a is 0, b is 1 and c is 2.
    tree.SetProperty("a", PnPropValue::MakeInt(1));
    tree.SetProperty("b", PnPropValue::MakeInt(2));
    tree.SetProperty(PnString("c"), PnPropValue::MakeInt(3));
    tree.SetPropertyComment("a", "first");
    tree.SetProperty("a", PnPropValue::MakeInt(10)); // in place, comment kept
    EXPECT_EQ(tree.GetPropertyCount(), 3);
    EXPECT_STREQ(tree.GetPropertyName(0), "a");
    EXPECT_EQ(tree.GetPropertyAt(0).GetInt(), 10);
    EXPECT_STREQ(tree.GetPropertyComment(0), "first");
    EXPECT_STREQ(tree.GetPropertyComment("b"), "");
    // Indexes below zero are treated differently by the accessors: the comment lookup answers
    // null, while GetPropertyAt and GetPropertyName fall back to the first property.
    EXPECT_EQ(tree.GetPropertyComment(-1), nullptr);
    EXPECT_EQ(tree.GetPropertyComment("zz"), nullptr);
    EXPECT_EQ(tree.GetPropertyAt(-4).GetInt(), 10); // index <= 0: the first
    EXPECT_STREQ(tree.GetPropertyName(-1), "a");
    EXPECT_EQ(tree.GetPropertyAt(2).GetInt(), 3);
    EXPECT_EQ(tree.GetPropertyName(3), nullptr);

    tree.SetPropertyComment(2, "third");
    tree.SetPropertyComment(-1, "ignored");
    tree.SetPropertyComment("nope", "ignored");
    tree.SetPropertyComment("b", PnString("second"));
    EXPECT_STREQ(tree.GetPropertyComment("c"), "third");
    EXPECT_STREQ(tree.GetPropertyComment(1), "second");
    tree.SetPropertyComment(1, "");
    EXPECT_STREQ(tree.GetPropertyComment(1), "");

    // Removal closes the gap, so an index held across it goes stale: c moves from 2 to 1 here and
    // to 0 once a is gone.
    tree.RemoveProperty("b");
    EXPECT_EQ(tree.GetPropertyCount(), 2);
    EXPECT_STREQ(tree.GetPropertyName(1), "c");
    tree.RemoveProperty("a");
    EXPECT_STREQ(tree.GetPropertyName(0), "c");
    tree.SetProperty("", PnPropValue::MakeInt(4));
    EXPECT_STREQ(tree.GetPropertyName(1), "");
    EXPECT_EQ(tree.GetProperty("").GetInt(), 4);
}

TEST_F(PnPropTest, Navigation)
{
    PnPropTree* tree = Letters("ABAC");
    EXPECT_EQ(tree->GetChildCount(), 4);
    EXPECT_EQ(tree->GetChild(-1), nullptr);
    EXPECT_EQ(tree->GetChild(4), nullptr);
    EXPECT_STREQ(tree->GetChild(3)->GetText(), "C");
    // The second argument counts matches from zero, not children. In A B A C the match number 1 of
    // A is the child at index 2, and match number 2 does not exist.
    EXPECT_EQ(tree->FindChild("A", 1), tree->GetChild(2));
    EXPECT_EQ(tree->FindChild("A", 2), nullptr);
    EXPECT_EQ(tree->FindChild("A", -1), nullptr);
    EXPECT_EQ(tree->FindChild(nullptr, 0), nullptr);
    // The search starts after the node itself, so an A does not find itself and the last A gets
    // null.
    EXPECT_EQ(tree->GetChild(0)->FindNextSibling("A"), tree->GetChild(2));
    EXPECT_EQ(tree->GetChild(2)->FindNextSibling("A"), nullptr);
    EXPECT_EQ(tree->CountChildren("A"), 2);
    EXPECT_EQ(tree->CountChildren(nullptr), 0);
    EXPECT_EQ(tree->GetChild(1)->GetParent(), tree);

    // Value children are compared by their text, numbers formatted first.
    PnPropNode* v = tree->AddChild();
    v->SetKind(PNPROP_VALUE);
    v->SetValue(PnPropValue::MakeInt(42));
    EXPECT_EQ(tree->FindChild("42", 0), v);
    PnPropDelete(tree);
}

// Reads by index stay right while the list is edited between them: every way of adding,
// removing and moving children, read forwards, backwards and at random.
TEST_F(PnPropTest, ChildByIndexFollowsEveryEdit)
{
    PnPropTree* tree = Letters("ABCDEFGHIJ");
    PnPropTree* other = Letters("XYZ");
    // The reference answer: it walks the sibling links from the first child and returns null past
    // the end. For a negative index it would return the first child where GetChild returns null,
    // so readAll must stay at zero or above. It does, as the tree never has fewer than 7 children
    // here.
    auto stepped = [](const PnPropNode* n, int32_t i) {
        PnPropNode* c = n->GetFirstChild();
        for (; c && i > 0; i--) {
            c = c->GetNext();
        }
        return c;
    };
    // A failed ASSERT leaves just this lambda, not the test, so the remaining edits still run; the
    // label in the message tells which edit broke the reads.
    auto readAll = [&](const char* when) {
        const int32_t count = tree->GetChildCount();
        // Near the place read last before the edit first, then everywhere.
        for (int32_t i : {count - 1, count - 2, count}) {
            // These reads come before the sweeps because a full pass would move the remembered
            // place and could hide a stale one left by the edit.
            ASSERT_EQ(tree->GetChild(i), stepped(tree, i)) << when << " near the end " << i;
        }
        for (int32_t i = 0; i <= count; i++) {
            ASSERT_EQ(tree->GetChild(i), stepped(tree, i)) << when << " forwards " << i;
        }
        for (int32_t i = count; i >= 0; i--) {
            ASSERT_EQ(tree->GetChild(i), stepped(tree, i)) << when << " backwards " << i;
        }
        for (int32_t i : {count / 2, 1, count - 1, 0, count + 3, count / 2 + 1}) {
            ASSERT_EQ(tree->GetChild(i), stepped(tree, i)) << when << " at " << i;
        }
    };
    const struct {
        const char* what;
        void (*edit)(PnPropTree* tree, PnPropTree* other);
    } edits[] = {
        {"insert before the cursor", [](PnPropTree* t, PnPropTree*) { t->InsertChild(2); }},
        {"insert at the front", [](PnPropTree* t, PnPropTree*) { t->InsertChild(0); }},
        {"append", [](PnPropTree* t, PnPropTree*) { t->AddChild(); }},
        {"remove before the cursor", [](PnPropTree* t, PnPropTree*) { t->RemoveChildAt(1); }},
        {"remove the first", [](PnPropTree* t, PnPropTree*) { t->RemoveChildAt(0); }},
        {"remove by name", [](PnPropTree* t, PnPropTree*) { t->RemoveChild("E", 0); }},
        {"delete the middle child",
         [](PnPropTree* t, PnPropTree*) { PnPropDelete(t->GetChild(t->GetChildCount() / 2)); }},
        {"delete the last child", [](PnPropTree* t, PnPropTree*) { PnPropDelete(t->GetLastChild()); }},
        {"detach as a tree", [](PnPropTree* t, PnPropTree*) { PnPropDelete(PnPropDetachAsTree(t->GetChild(3))); }},
        {"move children in", [](PnPropTree* t, PnPropTree* o) { t->MoveChildren(o->AddChild(), 1); }},
        {"move children from another node",
         [](PnPropTree* t, PnPropTree* o) {
             // The source is not deleted here because MoveChildren removes it once its children
             // have moved; the two new nodes arrive at index 2 and everything behind shifts by
             // two.
             PnPropNode* from = o->AddChild();
             from->AddChild();
             from->AddChild();
             t->MoveChildren(from, 2);
         }},
    };
    readAll("fresh");
    for (const auto& e : edits) {
        // The result is dropped on purpose. Reading the last child puts the remembered place
        // behind most edits, where a shifted index shows up, and on the very node that the
        // last-child edit deletes.
        tree->GetChild(tree->GetChildCount() - 1); // the cursor near the end
        e.edit(tree, other);
        readAll(e.what);
    }
    PnPropDelete(other);
    PnPropDelete(tree);
}

TEST_F(PnPropTest, InsertAndRemoveChildren)
{
    PnPropTree* tree = Letters("BD");
    // A negative index inserts at the front and one past the end appends. Starting from B D, the
    // calls give _ B D, then _ B _ D, then _ B _ D _. Setting a value does not change the kind, so
    // the new nodes remain blank in the outline although they carry text.
    tree->InsertChild(-2)->SetValue(PnPropValue(PnString("A"), PNPROP_STRING));
    tree->InsertChild(2)->SetValue(PnPropValue(PnString("C"), PNPROP_STRING));
    tree->InsertChild(9)->SetValue(PnPropValue(PnString("E"), PNPROP_STRING));
    EXPECT_EQ(tree->GetChild(0)->GetKind(), PNPROP_BLANK);
    EXPECT_EQ(wztest::Outline(tree), "_ B _ D _");
    EXPECT_STREQ(tree->GetChild(2)->GetText(), "C");

    PnPropNode* blank = tree->AddChild();
    EXPECT_EQ(blank->GetKind(), PNPROP_BLANK);
    EXPECT_EQ(blank->GetValue().GetType(), uint32_t(PNPROP_INT));
    EXPECT_STREQ(blank->GetText(), "0");

    tree->RemoveChildAt(-3); // the first
    EXPECT_STREQ(tree->GetChild(0)->GetText(), "B");
    // An index past the end removes nothing, unlike a negative one, which takes the first child: 6
    // children become 5 through the call before this one and stay 5.
    tree->RemoveChildAt(99);
    EXPECT_EQ(tree->GetChildCount(), 5);
    // A negative match number removes the first match, although FindChild answers null for one.
    // The next call finds the blank node by the text of its number, so the count goes from 5 to 3.
    tree->RemoveChild("E", -1);
    tree->RemoveChild("0", 0);
    EXPECT_EQ(tree->GetChildCount(), 3);
    EXPECT_STREQ(tree->GetLastChild()->GetText(), "D");
    PnPropDelete(tree);

    // The only child: the parent is left with none.
    PnPropTree* one = Letters("X");
    PnPropDelete(one->GetChild(0));
    EXPECT_EQ(one->GetFirstChild(), nullptr);
    EXPECT_EQ(one->GetLastChild(), nullptr);
    PnPropDelete(one);
}

TEST_F(PnPropTest, DeletingAMiddleChildRelinks)
{
    PnPropTree* tree = Letters("ABC");
    // The nodes are fetched before the deletion, since indexes shift afterwards while pointers to
    // the surviving nodes stay valid.
    PnPropNode* a = tree->GetChild(0);
    PnPropNode* c = tree->GetChild(2);
    PnPropNode* b = tree->GetChild(1);
    // Gives b a child and a grandchild, so deleting it has to take a nested subtree along as well
    // as relink its neighbours.
    b->AddChild()->AddChild();
    PnPropDelete(b);
    EXPECT_EQ(a->GetNext(), c);
    EXPECT_EQ(c->GetPrev(), a);
    EXPECT_EQ(tree->GetFirstChild(), a);
    EXPECT_EQ(tree->GetLastChild(), c);
    PnPropDelete(c);
    EXPECT_EQ(tree->GetLastChild(), a);
    EXPECT_EQ(a->GetNext(), nullptr);
    PnPropDelete(tree);
    PnPropDelete(nullptr);
}

TEST_F(PnPropTest, MoveChildren)
{
    PnPropTree* tree = Letters("ABS");
    PnPropNode* s = tree->GetChild(2);
    PnPropTree* src = Letters("XY");
    PnPropNode* into = tree->GetChild(0);
    into->MoveChildren(src, 0); // into an empty node
    EXPECT_EQ(wztest::Outline(into), "X Y");

    PnPropTree* src2 = Letters("PQ");
    tree->MoveChildren(src2, 1);
    EXPECT_EQ(wztest::Outline(tree), "A{X Y} P Q B S");
    PnPropTree* src3 = Letters("Z");
    tree->MoveChildren(src3, 99);
    EXPECT_EQ(wztest::Outline(tree), "A{X Y} P Q B S Z");

    // A child of the node itself may be the source; it goes after its children moved out.
    s->AddChild()->SetValue(PnPropValue(PnString("s1"), PNPROP_STRING));
    // S is at index 4 among A P Q B S Z. Its child takes that place and S itself disappears, so
    // the target index is counted while the source is still in the list.
    tree->MoveChildren(s, 4);
    EXPECT_EQ(wztest::Outline(tree), "A{X Y} P Q B _ Z");

    // A node cannot take the children of its own ancestor.
    into->GetChild(0)->MoveChildren(tree, 0);
    EXPECT_EQ(wztest::Outline(tree), "A{X Y} P Q B _ Z");
    PnPropDelete(tree);
}

TEST_F(PnPropTest, CopyCloneAndDetach)
{
    PnPropTree* tree = Letters("AB");
    PnPropNode* a = tree->GetChild(0);
    a->SetProperty("p", PnPropValue::MakeInt(1));
    a->SetPropertyComment("p", "pc");
    a->SetComment(PnString("node comment"));
    PnPropNode* inner = a->AddChild();
    inner->SetKind(PNPROP_VALUE);
    inner->SetValue(Parsed("7", PNPROP_INT));

    PnPropTree* asTree = PnPropCloneAsTree(a);
    // The property p shows no digits because MakeInt stores a number and nothing has asked for its
    // text yet; the 7 was given as text.
    EXPECT_EQ(wztest::Outline(asTree), "A(p=i:){i:7}");
    PnPropNode* copy = asTree->GetChild(0);
    EXPECT_STREQ(copy->GetPropertyComment("p"), "pc");
    EXPECT_TRUE(copy->GetComment().IsEmpty()); // the node's own comment stays behind
    EXPECT_EQ(copy->GetValue().GetString().GetBlock(), a->GetValue().GetString().GetBlock()); // text shared

    PnPropTree* whole = PnPropCloneTree(a);
    // Here the new root is itself the copy of A, with its kind, text and properties, whereas
    // PnPropCloneAsTree puts the copy as a child under a plain root. The outline of this root
    // therefore lists just the child.
    EXPECT_EQ(whole->GetKind(), PNPROP_SYMBOL);
    EXPECT_STREQ(whole->GetText(), "A");
    EXPECT_EQ(whole->GetProperty("p").GetInt(), 1);
    EXPECT_EQ(wztest::Outline(whole), "i:7");

    // The node is moved, not copied: B leaves the old tree and hangs under a new root with an
    // owner of its own, so both trees have to be deleted.
    PnPropTree* detached = PnPropDetachAsTree(tree->GetChild(1));
    EXPECT_EQ(wztest::Outline(tree), "A(p=i:){i:7}");
    EXPECT_EQ(wztest::Outline(detached), "B");
    EXPECT_EQ(detached->GetChild(0)->GetParent(), detached);
    EXPECT_EQ(PnPropDetachAsTree(nullptr), nullptr);
    EXPECT_EQ(PnPropCloneTree(nullptr), nullptr);

    PnPropDelete(asTree);
    PnPropDelete(whole);
    PnPropDelete(detached);
    PnPropDelete(tree);
}

} // namespace
