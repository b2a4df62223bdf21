/*
 * Checks that a project written to XML text and read back is the same, and what a read leaves
 * behind when the text is bad or the read is stopped. The helpers build a project with values in
 * many records, and the round trip saves, reads and saves again to compare the two texts. Most
 * other tests feed small hand-written documents through tnitem::open and check the result, the
 * message for the user and often the log. Failures fall into two kinds: a document that cannot be
 * parsed as a project leaves the target untouched, while a bad value found during reading leaves
 * it empty. Tests therefore put something into the project first wherever that difference matters.
 */
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"
#include "model/tirnak_project.h"
#include "vt_progress_stop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The project saved as text; saving must succeed.
std::string savedDocument(const TirNakProject& project) {
    // EXPECT is used because the fatal ASSERT macros need a function returning void. After a
    // failed save the test is marked as failed, but the text collected so far is still returned.
    AIStringList lines;
    EXPECT_TRUE(tnSaveProjectToLines(project, &lines));
    return tnitem::joined(lines);
}

// Every entry kind with options off their defaults, in groups 0..2.
void fillSelection(AiSelDataAll& list, const char* prefix) {
    // Group 2 gets no name but is hidden, while groups 0 and 1 are named and not touched further,
    // so the two kinds of group data are set on different groups.
    list.m_groupNames[0] = "Main";
    list.m_groupNames[1] = "Second";
    list.m_groupHidden[2] = 1;
    list.m_baseName = prefix;
    list.m_varIndex = 2;
    // One entry for each kind, so the list ends up with AiSelDataType_Count entries, the number
    // the round trip expects back. The values depend on kind, so that neighbouring entries differ
    // and a mix-up between them shows in the text.
    for (int kind = 0; kind < AiSelDataType_Count; ++kind) {
        AIString name(prefix);
        name.appendFormat("|%s", aiSelDataTypeName(kind));
        AiSelDataItem* entry = list.appendNewItem(name, kind % 2, kind);
        entry->m_group = kind % 3;
        entry->m_flashState = kind % 2 ? 0 : 1;
        entry->m_fixedByBaseItem = 1;
        // The remainder keeps the colour part between 0 and 0.9 however many kinds there are: kind
        // 13 gives 0.3.
        entry->m_colour[0] = 0.1f * static_cast<float>(kind % 10);
        entry->m_lineWidth = 1.5;
        entry->m_lineType = kind % 5;
        entry->m_epsLegend = 0;
        entry->m_privString[0] = name;
        // The values stay within 0..3 and shift with the kind. Kind 5 gives 1, 2, 3, 0 for the
        // first four slots.
        for (int i = 0; i < entry->m_countPrivInt; ++i)
            entry->m_privInt[i] = (i + kind) % 4;
        // Multiples of 0.25 are exact in binary and short in decimal, so they survive the way
        // through text without rounding.
        for (int i = 0; i < entry->m_countPrivDouble; ++i)
            entry->m_privDouble[i] = 0.25 * (i + kind);
        // Starts at 1 because slot 0 already holds the entry's name. The text is appended to
        // whatever the new entry had in the slot.
        for (int i = 1; i < entry->m_countPrivString; ++i)
            entry->m_privString[i].appendFormat("col%d", i);
    }
}

// A project with items of every type, every record off its defaults, and folder trees naming every item.
void buildProject(TirNakProject& project) {
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
    // and the c of "cke" is one. The name also carries a byte outside ASCII, and the angle
    // brackets, ampersand and quotes that XML must escape.
    project.m_projName = "Br\xFC"
                         "cke <A&B> 'x'";
    // The line break and the sequence ]]>, which would end a CDATA section early, must both come
    // back unchanged.
    project.m_projComment = "Project comment\nwith ]]> inside";
    project.m_transferFileName = "/tmp/out.xtb";
    project.m_apperance.m_sizeX = 800;
    project.m_apperance.m_isShown = 1;
    TNProjSetting& s = project.m_projSetting;
    s.m_reportFormat = TNNumberFormat(3, 2);
    s.m_angleUnit = TNAngleUnit_Gon;
    s.m_basisText[0] = "100";
    s.m_basisOnInput = 1;
    s.m_reportGroups[TNReportGroup_Transfer] = 0;
    s.m_pointLabels.m_label[1] = "_G";

    // Each type gets the same tree: the root holds "Folder" and item 1, and "Folder" holds the
    // childless folder "Empty" and item 2. "Folder" is frozen for odd types, so both states of the
    // flag are written.
    for (int type = 0; type < ProjBaseItem_Max; ++type) {
        BITreeNode& root = project.m_folderRoots[type];
        BITreeNode* folder = root.appendChild(BITreeNode_Folder);
        folder->m_name = "Folder";
        folder->setFrozen(type % 2);
        BITreeNode* empty = folder->appendChild(BITreeNode_Folder);
        empty->m_name = "Empty";
        empty->setFrozen(1);
        // Item 1 has a comment, is active in the report and sits at the root; item 2 has the
        // opposite settings and sits in the folder. The tree refers to items by name, so the node
        // must get the same name as the item.
        for (int n = 1; n <= 2; ++n) {
            AIString name(tnItemTypeTag(type));
            name.appendFormat("%d", n);
            ProjBaseItem* item = tnitem::add(project, type, name.text());
            item->m_comment = n == 1 ? "first" : "";
            item->m_reportActive = n == 1 ? 1 : 0;
            item->m_apperance.m_posX = 10 * n;
            item->m_apperance.m_sashPos = type;
            (n == 1 ? root : *folder).appendChild(BITreeNode_Item)->m_name = name;
        }
    }
    // The diagram types carry a selection list and a view record besides the common item data.
    // Both are used through pointers without a check, so tnitem::add must have created them for
    // this type.
    for (TNProjItemNode* node = project.m_itemLists[ProjBaseItem_ViewGl2D].m_head; node; node = node->m_next) {
        ProjBaseItem* item = node->m_item;
        fillSelection(*item->m_selData, item->m_name.text());
        Perspect2D& view = *item->m_perspect2D;
        view.m_cenX = 12.5;
        // The scale is not set here. The round trip expects m_scale to be 0.125 after reading,
        // which is 1 / 8.0.
        view.m_transLength = 8.0;
        view.m_nameX = "Station";
        view.m_inverseY = 1;
        view.m_epsParam.m_fileName = "plot.eps";
        view.m_epsParam.m_headerLines[3] = "line 4";
        view.m_epsParam.m_subColour[2] = 0.3;
    }
    for (TNProjItemNode* node = project.m_itemLists[ProjBaseItem_ViewGl3D].m_head; node; node = node->m_next) {
        ProjBaseItem* item = node->m_item;
        fillSelection(*item->m_selData, item->m_name.text());
        AiViewParam3D& view = *item->m_viewParam3D;
        // The roll starts from the standard view, so the standard view has to be set first. The
        // result is an orientation turned by 0.3 away from it.
        aiSetStandardView(&view, AiStandardView_XZ);
        view.roll(0.3);
        view.m_centre.set(1.5, -2.25, 3.0);
        view.m_systemVisible = 0;
        view.m_nameZ = "Height";
        view.m_lightBetDeg = 45.0;
    }
}

// Names of the elements that hold the items, in the order in which they stand in a saved project.
// A new item type needs its tag at the matching place: a missing initialiser leaves a null pointer
// at the end, which the tests would then use as text.
const char* const kAllTags[ProjBaseItem_Max] = {"AllParams",   "AllAxis",     "AllMaterial",  "AllTendonProp",
                                                "AllCrossSec", "AllSegments", "AllSegBlock",  "AllSegGroup",
                                                "AllBridges",  "AllTransfer", "AllDataTable", "AllDrawItem",
                                                "AllDrawings", "AllViewGl2D", "AllViewGl3D"};

} // namespace

// Compares the text of the first save with the text of a second save made from the project read
// back. A value lost in reading makes the texts differ, but one that is never written would be
// missing from both, so some values are also checked directly.
TEST(TirNakProjectFile, GoldenRoundTrip) {
    TirNakProject project;
    buildProject(project);
    const std::string first = savedDocument(project);

    TirNakProject read;
    // Starts with text in it to show that a successful read clears the message.
    AIString message("stale");
    ASSERT_TRUE(tnitem::open(read, first, message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(savedDocument(read), first);

    // Spot checks of what came back.
    EXPECT_STREQ(read.m_projName.text(), project.m_projName.text());
    EXPECT_STREQ(read.m_projComment.text(), project.m_projComment.text());
    EXPECT_STREQ(read.m_transferFileName.text(), "/tmp/out.xtb");
    for (int type = 0; type < ProjBaseItem_Max; ++type) {
        // Fatal, because the next line uses the head of the list, which would be null if no item
        // had been read.
        ASSERT_EQ(read.m_itemLists[type].m_count, 2) << type;
        ProjBaseItem* item = read.m_itemLists[type].m_head->m_item;
        EXPECT_EQ(item->m_itemType, type);
        // An item just read counts as outdated and due for recalculation.
        EXPECT_EQ(item->m_validState, BIValidState_Outdated);
        EXPECT_TRUE(item->getRecalc());
        // The head is item 1, the one with the comment, so the order in which the items were added
        // is kept.
        EXPECT_STREQ(item->m_comment.text(), "first");
        // "Empty" lies inside "Folder", so the search from the root has to go down into
        // subfolders.
        BITreeNode* empty = read.m_folderRoots[type].findByName("Empty");
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->isFrozenFolder(), 1); // a frozen folder without children keeps its flag
    }
    const ProjBaseItem* view2D = read.m_itemLists[ProjBaseItem_ViewGl2D].m_head->m_item;
    EXPECT_EQ(view2D->m_selData->m_count, AiSelDataType_Count);
    // The dimension is 1 for the list of a 2D diagram and 2 for that of a 3D diagram, as the last
    // check shows.
    EXPECT_EQ(view2D->m_selData->m_dimension, 1);
    EXPECT_EQ(view2D->m_perspect2D->m_scale, 0.125);
    EXPECT_EQ(read.m_itemLists[ProjBaseItem_ViewGl3D].m_head->m_item->m_selData->m_dimension, 2);
}

// Saves straight into an XML element, without going through text, and fixes the order of the
// elements below the root. An element is present even when its type has no items.
TEST(TirNakProjectFile, EmptyProjectHoldsAllFifteenElements) {
    TirNakProject project;
    tnxml::Doc doc("TirNakProject");
    project.saveToXml(doc.element);

    std::vector<std::string> children;
    for (AIXmlDomTag* child = doc.element->firstChild; child; child = child->nextSibling)
        children.push_back(child->name.text());
    // Three elements for the project itself come first, followed by one per item type.
    std::vector<std::string> expected = {"Apperance", "TransferToLumVar", "ProjSettings"};
    expected.insert(expected.end(), kAllTags, kAllTags + ProjBaseItem_Max);
    EXPECT_EQ(children, expected);

    EXPECT_STREQ(doc.element->getAttribute("Version"), "V 2.51");
    EXPECT_STREQ(doc.element->getAttribute("Name"), "");
    // getAttribute gives null for an attribute that is absent. An unset transfer file name is thus
    // left out, whereas the project name is written even when it is empty.
    EXPECT_EQ(doc.element->findChildTag("TransferToLumVar", nullptr)->getAttribute("FileName"), nullptr);
    for (const char* tag : kAllTags) {
        AIXmlDomTag* all = doc.element->findChildTag(tag, nullptr);
        ASSERT_NE(all, nullptr);
        ASSERT_NE(all->firstChild, nullptr);
        // First and last child being the same means there is exactly one, the folder tree, which
        // is written without entries of its own.
        EXPECT_EQ(all->firstChild, all->lastChild);
        EXPECT_STREQ(all->firstChild->name.text(), "BITreeContent");
        EXPECT_EQ(all->firstChild->firstChild, nullptr);
    }
}

// Covers what a read accepts and fills in: a missing name, a different version, and a folder tree
// that does not match the items. Every case succeeds; the version difference merely puts a notice
// into the message.
TEST(TirNakProjectFile, ReadingRootAndTrees) {
    struct Case {
        const char* title;
        const char* xml;
        const char* name;
        const char* message;
        // Direct children only, in order. In the case with folder F, item S2 sits inside F and is
        // not listed, while S1, which no entry names, is added after F.
        std::vector<std::string> segmentsTree; // names of the root's children
    };
    const std::vector<Case> cases = {
        {"no version, no name", "<TirNakProject/>", "unknownProject", "", {}},
        {"current version", "<TirNakProject Version='V 2.51' Name='P'/>", "P", "", {}},
        {"other version",
         "<TirNakProject Version='V 2.40' Name='P'/>",
         "P",
         "Attention: loaded Project Version 'V 2.40' differs from current Version 'V 2.51'!\n",
         {}},
        {"item missing from the tree is added at the root",
         "<TirNakProject Name='P'><AllSegments><Segments Name='S1'/><Segments Name='S2'/><BITreeContent>"
         "<BITreeItem Type='Folder' Name='F'><BITreeItem Type='Item' Name='S2'/></BITreeItem></BITreeContent>"
         "</AllSegments></TirNakProject>",
         "P",
         "",
         {"F", "S1"}},
        {"tree entry of a missing item stays",
         "<TirNakProject Name='P'><AllSegments><BITreeContent><BITreeItem Type='Item' Name='Gone'/>"
         "</BITreeContent></AllSegments></TirNakProject>",
         "P",
         "",
         {"Gone"}},
        {"no tree at all",
         "<TirNakProject Name='P'><AllSegments><Segments Name='S1'/></AllSegments></TirNakProject>",
         "P",
         "",
         {"S1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TirNakProject project;
        // None of the expected trees contains this node, so a read must replace the old tree even
        // when the document has no element for the type.
        project.m_folderRoots[ProjBaseItem_Segments].appendChild(BITreeNode_Item)->m_name = "before";
        AIString message;
        ASSERT_TRUE(tnitem::open(project, c.xml, message));
        EXPECT_STREQ(project.m_projName.text(), c.name);
        EXPECT_STREQ(message.text(), c.message);
        std::vector<std::string> tree;
        for (BITreeNode* n = project.m_folderRoots[ProjBaseItem_Segments].m_firstChild; n; n = n->m_next)
            tree.push_back(n->m_name.text());
        EXPECT_EQ(tree, c.segmentsTree);
    }
}

// The XML here is well-formed, but an attribute holds something that is not a number. The read
// fails part way through, and everything the project held before or had taken from the document
// must be gone.
TEST(TirNakProjectFile, NonNumericAttributeFailsAndLeavesProjectEmpty) {
    struct Case {
        const char* title;
        const char* xml;
        // Path of the element at fault, quotes included. Items are numbered from 1 within their
        // own list: the second axis is "no. 2" although a Params item was read before it. The name
        // is added if the item has one, and a fault in a record inside an item is reported at the
        // item.
        const char* where;
    };
    const Case cases[] = {
        {"project window state", "<TirNakProject Name='P'><Apperance SizeX='wide'/></TirNakProject>",
         "'TirNakProject/Apperance'"},
        {"settings",
         "<TirNakProject Name='P'><ProjSettings><Misc DxfUsePolyLine='yes'/></ProjSettings></TirNakProject>",
         "'TirNakProject/ProjSettings'"},
        {"item element after other items",
         "<TirNakProject Name='P'><AllParams><Params Name='P1'/></AllParams><AllAxis><Axis Name='A1'/>"
         "<Axis Name='A2' ReportActive='on'/></AllAxis></TirNakProject>",
         "'TirNakProject/AllAxis/Axis no. 2 (Name 'A2')'"},
        {"view record of a 3D diagram",
         "<TirNakProject Name='P'><AllViewGl3D><ViewGl3D Name='D'><AiViewParam3D glTransLength='far'/></ViewGl3D>"
         "</AllViewGl3D></TirNakProject>",
         "'TirNakProject/AllViewGl3D/ViewGl3D no. 1 (Name 'D')'"},
        {"selection entry of a 2D diagram",
         "<TirNakProject Name='P'><AllViewGl2D><ViewGl2D><AiSelDataAll><SelData Name='e' Type='Axis3D' "
         "Group='g'/></AiSelDataAll></ViewGl2D></AllViewGl2D></TirNakProject>",
         "'TirNakProject/AllViewGl2D/ViewGl2D no. 1'"},
        {"folder tree",
         "<TirNakProject Name='P'><AllSegments><Segments Name='S'/><BITreeContent><BITreeItem Type='Item' "
         "Name='S' Frozen='?'/></BITreeContent></AllSegments></TirNakProject>",
         "'TirNakProject/AllSegments/BITreeContent'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TirNakProject project;
        // Old content of several kinds, in types the document may not mention, so that the checks
        // below show a full reset and not just an undo of the elements read.
        tnitem::add(project, ProjBaseItem_Bridges, "old");
        project.m_projName = "old";
        project.m_apperance.m_sizeX = 5;
        project.m_projSetting.m_angleUnit = TNAngleUnit_Gon;
        project.m_folderRoots[ProjBaseItem_Axis].appendChild(BITreeNode_Item)->m_name = "old";
        project.m_folderRoots[ProjBaseItem_Axis].setFrozen(1);

        // Created before the read so that it can catch what the read logs.
        TNLogCapture log;
        AIString message;
        EXPECT_FALSE(tnitem::open(project, c.xml, message));
        // The message in a user's words, where the value stands; the reader's name only in the log.
        std::string text = message.text();
        // A double colon would mean that a qualified C++ name had reached the text shown to the
        // user.
        EXPECT_EQ(text.find("::"), std::string::npos) << text;
        EXPECT_NE(text.find(" is not a number (at " + std::string(c.where) + ")"), std::string::npos) << text;
        EXPECT_TRUE(log.contains("Error: TirNakProject::openFromXml: invalid number in element " +
                                 std::string(c.where)));

        for (int type = 0; type < ProjBaseItem_Max; ++type) {
            EXPECT_EQ(project.m_itemLists[type].m_count, 0) << type;
            EXPECT_EQ(project.m_itemLists[type].m_head, nullptr) << type;
            EXPECT_EQ(project.m_folderRoots[type].m_firstChild, nullptr) << type;
            EXPECT_EQ(project.m_folderRoots[type].isFrozenFolder(), 0) << type;
        }
        EXPECT_TRUE(project.m_projName.isEmpty());
        // The window size goes back to -1 and the angle unit to degrees, neither the old values
        // nor those of the document.
        EXPECT_EQ(project.m_apperance.m_sizeX, -1);
        EXPECT_EQ(project.m_projSetting.m_angleUnit, TNAngleUnit_Degree);
        EXPECT_TRUE(project.m_paramTrees.m_validParamValueTree);

        // Still usable: the next document reads normally.
        EXPECT_TRUE(tnitem::open(project, "<TirNakProject Name='again'/>", message));
        EXPECT_STREQ(project.m_projName.text(), "again");
    }
}

// What is not one finite decimal number is refused as a bad number, naming element and attribute, in an int and in
// a double attribute.
TEST(TirNakProjectFile, NonNumbersAreRefusedNamingElementAndAttribute) {
    // The C library's strtod would take "nan", "inf" and "0x10" as they stand, overflow on "1e999"
    // and stop before the x of "12x". A plain conversion without further checks would therefore
    // let such values through.
    for (const char* value : {"nan", "inf", "1e999", "12x", "", "0x10"}) {
        SCOPED_TRACE(value);
        const std::string documents[] = {
            std::string("<TirNakProject Name='P'><Apperance SizeX='") + value + "'/></TirNakProject>",
            std::string("<TirNakProject Name='P'><AllViewGl3D><ViewGl3D Name='D'><AiViewParam3D glTransLength='") +
                value + "'/></ViewGl3D></AllViewGl3D></TirNakProject>",
        };
        // Same order as the documents: index 0 is the int attribute, index 1 the double one.
        const std::string named[] = {std::string("'") + value + "' in the attribute 'SizeX' of the element 'Apperance' is not a number",
                                     std::string("'") + value +
                                         "' in the attribute 'glTransLength' of the element 'AiViewParam3D' is not a number"};
        for (int i = 0; i < 2; ++i) {
            TirNakProject project;
            TNLogCapture log;
            AIString message;
            EXPECT_FALSE(tnitem::open(project, documents[i], message));
            EXPECT_NE(std::string(message.text()).find(named[i]), std::string::npos) << message.text();
            // The document names the project 'P', so an empty name shows that the part already
            // read was dropped.
            EXPECT_TRUE(project.m_projName.isEmpty());
        }
    }
}

// A place beyond 1e9 m, as a number or as a formula that is a plain number, refuses the file naming element and
// attribute; a formula that computes one is left to the calculation, and a place within the limit reads.
TEST(TirNakProjectFile, PlacesBeyondTheLimitAreRefusedNamingElementAndAttribute) {
    // The limit itself is allowed: X='-1e9' reads. Fy='-2147483649' is refused for its size, about
    // 2.1e9, whatever its sign. R='1e15' reads in the last case, so the limit does not apply to
    // this attribute, and the case before it must name Fy and not R.
    const struct {
        const char* element; // inside the project element
        const char* named;   // null: the file reads
    } cases[] = {
        {"<ProjSettings><BasisXYZ X='1e15' Y='0' Z='0'/></ProjSettings>",
         "'1e15' in the attribute 'X' of the element 'BasisXYZ' is beyond 1e9 m"},
        {"<ProjSettings><BasisXYZ X='-1e9' Y='Shift * 1e15' Z='0'/></ProjSettings>", nullptr},
        {"<AllAxis><Axis Name='A'><BIAxisPlanView CountNodes='1'><BIAxisPlanNode Fx='0' Fy='-2147483649' R='1e15'/>"
         "</BIAxisPlanView></Axis></AllAxis>",
         "'-2147483649' in the attribute 'Fy' of the element 'BIAxisPlanNode' is beyond 1e9 m"},
        {"<AllAxis><Axis Name='A'><BIAxisPlanView CountNodes='1'><BIAxisPlanNode Fx='0' Fy='0' R='1e15'/>"
         "</BIAxisPlanView></Axis></AllAxis>",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        TirNakProject project;
        TNLogCapture log;
        AIString message;
        const bool read =
            tnitem::open(project, std::string("<TirNakProject Name='P'>") + c.element + "</TirNakProject>", message);
        // The read has to succeed exactly when no refusal text is given.
        EXPECT_EQ(read, c.named == nullptr) << message.text();
        if (c.named) {
            EXPECT_NE(std::string(message.text()).find(c.named), std::string::npos) << message.text();
        }
    }
}

// Folders nested up to what the XML reader takes read and write back; a file nested deeper is refused with the line
// it reached, the project left alone.
TEST(TirNakProjectFile, FolderNestingUpToTheReadersLimit) {
    struct Case {
        int folders;
        bool reads;
    };
    // TirNakProject, AllSegments and BITreeContent hold the folders.
    const Case cases[] = {{kAIXmlMaxDepth - 3, true}, {kAIXmlMaxDepth - 2, false}, {100000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folders);
        AIStringList lines;
        lines.append("<TirNakProject Name='Deep'>", -1);
        lines.append("<AllSegments>", -1);
        lines.append("<BITreeContent>", -1);
        for (int i = 0; i < c.folders; ++i)
            lines.append("<BITreeItem Type='Folder' Name='f'>", -1);
        for (int i = 0; i < c.folders; ++i)
            lines.append("</BITreeItem>", -1);
        lines.append("</BITreeContent>", -1);
        lines.append("</AllSegments>", -1);
        lines.append("</TirNakProject>", -1);

        TirNakProject project;
        tnitem::add(project, ProjBaseItem_Axis, "kept");
        TNLogCapture log;
        AIString message;
        if (!c.reads) {
            EXPECT_FALSE(tnOpenProjectFromLines(project, &lines, message));
            // The message is the reason the frame shows; the parser's own text is in the log.
            EXPECT_STREQ(message.text(), "line 257: elements nested deeper than 256 levels");
            EXPECT_TRUE(log.contains("AIXml::parseFile: elements nested deeper than 256 levels in line 257"));
            // The depth is found while parsing, before the project is touched, so its old item is
            // still there.
            EXPECT_EQ(project.m_itemLists[ProjBaseItem_Axis].m_count, 1);
            continue;
        }
        ASSERT_TRUE(tnOpenProjectFromLines(project, &lines, message)) << message.text();
        int depth = 0;
        // Each folder has a single child at most, so following the first child down counts the
        // levels.
        for (const BITreeNode* n = project.m_folderRoots[ProjBaseItem_Segments].m_firstChild; n; n = n->m_firstChild)
            ++depth;
        EXPECT_EQ(depth, c.folders);
        // Saving adds no further levels, otherwise the document at the limit could be written but
        // not opened again.
        AIStringList written;
        ASSERT_TRUE(tnSaveProjectToLines(project, &written));
        TirNakProject again;
        EXPECT_TRUE(tnOpenProjectFromLines(again, &written, message)) << message.text();
    }
}

// The message is the reason line the frame shows after its own text: where the content stops being well-formed, or
// that the file is none of tirNak's; the parser's routines stay in the log.
TEST(TirNakProjectFile, UnreadableDocumentLeavesProjectAlone) {
    const char* const notOurs = "the file is not a tirNak project or is damaged";
    const struct {
        const char* text;
        const char* message;
    } documents[] = {
        {"<TirNakProject Name='P'", "the file ends at line 1"},
        {"<TirNakProject Name='P'><AllSegments>", "the file ends at line 1 before the element 'AllSegments' is closed"},
        {"<TirNakProject Name='P'><AllSegments Frozen=1/></TirNakProject>",
         "line 1: the value of the attribute 'Frozen' of the element 'AllSegments' is not in quotes"},
        {"<Other Name='P'/>", notOurs},
        {"", notOurs},
        {"\x93\x11<\xf2k=\x01>x<y>", notOurs}, // scrambled with another key
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.text);
        TirNakProject project;
        tnitem::add(project, ProjBaseItem_Axis, "kept");
        TNLogCapture log;
        AIString message;
        EXPECT_FALSE(tnitem::open(project, d.text, message));
        EXPECT_STREQ(message.text(), d.message);
        // The log line is the same for all of these documents; what differs is the message for the
        // user.
        EXPECT_TRUE(log.contains("tnOpenProjectFromLines: no readable TirNakProject element"));
        EXPECT_EQ(project.m_itemLists[ProjBaseItem_Axis].m_count, 1);
    }
    TirNakProject project;
    AIString message;
    // A null list of lines is answered with false by both reading and saving.
    EXPECT_FALSE(tnOpenProjectFromLines(project, nullptr, message));
    EXPECT_FALSE(tnSaveProjectToLines(project, nullptr));
}

// Stopped at the items' step or among the items, the read answers false with no message and leaves no half-read
// project; not stopped, the same lines read whole.
TEST(TirNakProjectFile, AStoppedReadLeavesNoHalfProject) {
    TirNakProject generated;
    // Odd numbers become axes and even ones parameters, 20 of each, which the complete read at the
    // end counts.
    for (int i = 0; i < 40; ++i)
        tnitem::add(generated, i % 2 ? ProjBaseItem_Axis : ProjBaseItem_Params, ("item" + std::to_string(i)).c_str());
    AIStringList lines;
    ASSERT_TRUE(tnSaveProjectToLines(generated, &lines));
    const struct {
        const char* step;
        int advances; // 0: at the step itself
    } cases[] = {{"Reading the items", 0}, {"Reading the items", 1}, {"Reading the items", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.advances));
        // The read gets a pointer to a list it may change, so each run works on its own copy and
        // the saved lines stay whole for the next.
        AIStringList copy(lines);
        TirNakProject project;
        tnitem::add(project, ProjBaseItem_Axis, "kept");
        vtTest::StopAt stop(c.step, c.advances);
        AIString message;
        EXPECT_FALSE(tnOpenProjectTakingLines(project, &copy, message, &stop));
        // Shows that the false answer came from the stop and not from some other failure, which
        // would look the same here.
        EXPECT_TRUE(stop.cancelled()) << "read whole before it was stopped";
        EXPECT_TRUE(message.isBlank()) << message.text();
        // Stopped at the step, the project is as it was; among the items, it is left empty.
        EXPECT_EQ(project.m_itemLists[ProjBaseItem_Axis].m_count, c.advances == 0 ? 1 : 0);
        EXPECT_EQ(project.m_itemLists[ProjBaseItem_Params].m_count, 0);
    }
    AIStringList copy(lines);
    TirNakProject project;
    // This one does not stop the read but still records the steps announced, and the whole read
    // must announce a single one.
    vtTest::StopAt never("", -1);
    AIString message;
    ASSERT_TRUE(tnOpenProjectTakingLines(project, &copy, message, &never)) << message.text();
    EXPECT_EQ(never.steps, std::vector<std::string>{"Reading the items"});
    EXPECT_EQ(project.m_itemLists[ProjBaseItem_Params].m_count, 20);
    EXPECT_EQ(project.m_itemLists[ProjBaseItem_Axis].m_count, 20);
}
