// Tree data handed over as a stream rather than as a block: read from where
// the stream stands, checked whole before a node is made, and refused when
// the stream fails.
#include <cstring>

#include "tests/treeview/transfer/transfer_fixture.h"
#include "toolkit/core/exceptions.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/transfer/lt_drag_manager.h"

namespace stream_medium_test {

using namespace treeview;

namespace {

// A stream that fails once it has handed over a number of bytes.
class FailingStream : public toolkit::MemoryStream {
 public:
  explicit FailingStream(std::int64_t failAt) : failAt_(failAt) {}
  std::int64_t Read(void* buffer, std::int64_t count) override {
    if (Position() + count > failAt_) throw toolkit::StreamError(u"Stream read error");
    return MemoryStream::Read(buffer, count);
  }

 private:
  std::int64_t failAt_;
};

// Offers the tree's data only as a stream, made afresh for every request.
class StreamOnlyData : public toolkit::DataObject {
 public:
  StreamOnlyData(std::vector<std::uint8_t> bytes, std::int64_t skip = 0, std::int64_t failAt = -1)
      : bytes_(std::move(bytes)), skip_(skip), failAt_(failAt) {
    Offer(TreeDataFormat());
  }
  bool GetData(toolkit::ClipboardFormat, std::vector<std::uint8_t>&) override { return false; }
  bool GetMedium(toolkit::ClipboardFormat format, toolkit::DataMedium& medium) override {
    if (format != TreeDataFormat()) return false;
    std::unique_ptr<toolkit::MemoryStream> stream;
    if (failAt_ >= 0)
      stream = std::make_unique<FailingStream>(failAt_);
    else
      stream = std::make_unique<toolkit::MemoryStream>();
    if (!bytes_.empty()) stream->MemoryStream::Write(bytes_.data(), static_cast<std::int64_t>(bytes_.size()));
    stream->SetPosition(skip_);
    medium.Reader = std::move(stream);
    ++requests;
    return true;
  }
  int requests = 0;

 private:
  std::vector<std::uint8_t> bytes_;
  std::int64_t skip_;
  std::int64_t failAt_;
};

class StreamMediumTest : public TransferTest {
 protected:
  // The node chunks of a's top-level nodes, without a stated length.
  std::vector<std::uint8_t> Chunks() {
    toolkit::MemoryStream chunks;
    for (TLTNode* n = a->RootNode()->FirstChild; n; n = n->NextSibling) a->WriteNodeChunk(chunks, n);
    return {chunks.Memory(), chunks.Memory() + chunks.Size()};
  }
};

}  // namespace

TEST_F(StreamMediumTest, NodesComeFromAStreamFromWhereItStands) {
  a->Build("a(b)c");
  std::vector<std::uint8_t> bytes = Chunks();
  // Bytes before the stream's position are not the data's.
  bytes.insert(bytes.begin(), {0xEE, 0xEE, 0xEE});
  StreamOnlyData data(bytes, 3);
  b->Build("x");
  EXPECT_TRUE(b->InsertTreeData(nullptr, data, b->Find('x'), amInsertAfter, false));
  EXPECT_EQ(b->Shape(), "xa(b)c");
  EXPECT_EQ(data.requests, 1);
  EXPECT_TREE_SOUND(*b);
  // An empty stream holds no node: nothing to insert, and no failure.
  StreamOnlyData empty({});
  EXPECT_TRUE(b->InsertTreeData(nullptr, empty, nullptr, amAddChildLast, false));
  EXPECT_EQ(b->Shape(), "xa(b)c");
}

TEST_F(StreamMediumTest, BadStreamsLeaveTheTreeAsItWas) {
  a->Build("abc");
  const std::vector<std::uint8_t> bytes = Chunks();
  b->Build("x");
  // A stream that fails while it is read refuses the data.
  StreamOnlyData failing(bytes, 0, static_cast<std::int64_t>(bytes.size()) - 5);
  EXPECT_FALSE(b->InsertTreeData(nullptr, failing, nullptr, amAddChildLast, false));
  EXPECT_EQ(b->Shape(), "x");
  // A stream that ends inside a chunk is damaged data: nothing is made.
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 3);
  StreamOnlyData shortStream(cut);
  EXPECT_THROW(b->InsertTreeData(nullptr, shortStream, nullptr, amAddChildLast, false), ELazyTreeError);
  EXPECT_EQ(b->Shape(), "x");
  // Garbage is refused the same way.
  StreamOnlyData garbage(std::vector<std::uint8_t>(40, 0xFF));
  EXPECT_THROW(b->InsertTreeData(nullptr, garbage, nullptr, amAddChildLast, false), ELazyTreeError);
  EXPECT_EQ(b->Shape(), "x");
  EXPECT_TREE_SOUND(*b);
}

TEST_F(StreamMediumTest, ADropReadsAStreamMedium) {
  a->Build("ab");
  StreamOnlyData data(Chunks());
  b->Build("x");
  bool inserted = false;
  struct Handler {
    bool* inserted;
    void Drop(TBaseLazyTree* sender, toolkit::Object* source, toolkit::DataObject* dropped,
              const std::vector<toolkit::ClipboardFormat>& formats, toolkit::ShiftState, toolkit::Point,
              toolkit::DropEffects&, TDropMode) {
      EXPECT_EQ(formats, std::vector<toolkit::ClipboardFormat>{TreeDataFormat()});
      *inserted =
          sender->InsertTreeData(dynamic_cast<TBaseLazyTree*>(source), *dropped, nullptr, amAddChildLast, false);
    }
  } handler{&inserted};
  b->OnDragDrop = {&handler, &Handler::Drop};
  toolkit::DropEffects effect = toolkit::de::Copy;
  b->DragManagerOf().DragEnter(data, 0, {0, 0}, effect);
  b->DragManagerOf().Drop(data, 0, {0, 0}, effect);
  EXPECT_TRUE(inserted);
  EXPECT_EQ(b->Shape(), "xab");
}

}  // namespace stream_medium_test
