/*
 * Checks how X11 windows are found by caption, raised and measured, and how a screen selection is
 * claimed, against a running X server. Each test creates windows through its own display_ and then
 * calls the functions under test, which get a caption, a window id or a selection name but not
 * that connection. Requests queued on display_ must therefore have reached the server before such
 * a call, which is what Sync is for.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/X11Windows.h"
#include "tests/support/X11TestWindows.h"

namespace ruvo {
namespace {

using test::X11TestDisplay;

class X11Windows : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test goes on with a display that
  // is not ok.
  void SetUp() override { ASSERT_TRUE(display_.ok()) << "needs the X server of xvfb-run"; }
  X11TestDisplay display_;
};

TEST_F(X11Windows, FindsAWindowByEitherCaptionProperty) {
  const xcb_window_t both = display_.CreateWindow("Both Names");
  const xcb_window_t netOnly =
      display_.CreateWindow("Net Name Only", X11TestDisplay::Name::NetWmOnly);
  const xcb_window_t wmOnly = display_.CreateWindow("Old Name Only", X11TestDisplay::Name::WmOnly);
  EXPECT_EQ(FindTopLevelWindow("Both Names"), both);
  EXPECT_EQ(FindTopLevelWindow("Net Name Only"), netOnly);
  EXPECT_EQ(FindTopLevelWindow("Old Name Only"), wmOnly);
  EXPECT_EQ(FindTopLevelWindow("Both"), 0u);        // exactly the caption
  EXPECT_EQ(FindTopLevelWindow("both names"), 0u);  // and its case
  EXPECT_EQ(FindTopLevelWindow(""), 0u);
}

TEST_F(X11Windows, TheNewerNameWinsOverTheOlder) {
  const xcb_window_t window = display_.CreateWindow("Old Caption", X11TestDisplay::Name::WmOnly);
  const std::string newer = "New Caption";
  // Only _NET_WM_NAME is set here; the window was created with the older name alone and keeps it.
  // The 8 is the size of a unit in bits, so the length counts bytes.
  xcb_change_property(display_.connection(), XCB_PROP_MODE_REPLACE, window,
                      display_.Atom("_NET_WM_NAME"), display_.Atom("UTF8_STRING"), 8,
                      static_cast<uint32_t>(newer.size()), newer.data());
  display_.Sync();
  EXPECT_EQ(FindTopLevelWindow("New Caption"), window);
  // The older property still holds this text, but it no longer counts once the newer one exists.
  EXPECT_EQ(FindTopLevelWindow("Old Caption"), 0u);
}

TEST_F(X11Windows, FindsAClientInsideAWindowManagersFrame) {
  const xcb_window_t frame = display_.CreateWindow("", X11TestDisplay::Name::Both, 0, 300, 200);
  const xcb_window_t client =
      display_.CreateWindow("Framed Client", X11TestDisplay::Name::Both, frame);
  EXPECT_EQ(FindTopLevelWindow("Framed Client"), client);
  // Deeper windows are parts of other windows, not top-level ones.
  const xcb_window_t part = display_.CreateWindow("Deep Part", X11TestDisplay::Name::Both, client);
  // The chain is frame, client, part, deeper: the client was found one level below the frame, this
  // window lies three levels below it.
  const xcb_window_t deeper = display_.CreateWindow("Deeper", X11TestDisplay::Name::Both, part);
  EXPECT_EQ(FindTopLevelWindow("Deeper"), 0u);
  (void)deeper;
}

TEST_F(X11Windows, BringingToFrontRaisesTheFrame) {
  const xcb_window_t frame = display_.CreateWindow("", X11TestDisplay::Name::Both, 0, 300, 200);
  const xcb_window_t client = display_.CreateWindow("Buried", X11TestDisplay::Name::Both, frame);
  const xcb_window_t cover = display_.CreateWindow("Cover");
  auto position = [this](xcb_window_t window) {
    const auto stack = display_.Stack();
    return std::find(stack.begin(), stack.end(), window) - stack.begin();
  };
  // A new window starts above its older siblings, and a higher position in the stack is nearer the
  // front.
  ASSERT_LT(position(frame), position(cover));
  // The client is passed, but the frame has to move: raising the client alone would only reorder
  // it inside its frame.
  EXPECT_TRUE(BringWindowToFront(client));
  display_.Sync();
  EXPECT_GT(position(frame), position(cover));
  display_.Destroy(cover);
  EXPECT_FALSE(BringWindowToFront(cover));
}

TEST_F(X11Windows, ExistenceAndClientSize) {
  const xcb_window_t window =
      display_.CreateWindow("Sized", X11TestDisplay::Name::Both, 0, 152, 112);
  EXPECT_TRUE(HostWindowExists(window));
  const auto size = HostWindowClientSize(window);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 152);
  EXPECT_EQ(size->height, 112);
  display_.Destroy(window);
  EXPECT_FALSE(HostWindowExists(window));
  EXPECT_FALSE(HostWindowClientSize(window));
  EXPECT_FALSE(HostWindowExists(0));
  EXPECT_FALSE(HostWindowClientSize(0));
}

// A claim is a selection of the screen: while another client owns it, the
// claim fails; once that client is gone, the claim is this process's and
// stays so.
TEST_F(X11Windows, AScreenSelectionIsClaimedByOneClientAtATime) {
  // The claim below is given the name without _S0, the part that stands for the screen.
  const xcb_atom_t selection = display_.Atom("_RUVO_TEST_ROLE_S0");
  const auto owner = [&] {
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        display_.connection(), xcb_get_selection_owner(display_.connection(), selection), nullptr);
    const xcb_window_t window = reply ? reply->owner : 0;
    std::free(reply);
    return window;
  };
  const xcb_window_t other = display_.CreateWindow("Another holder");
  xcb_set_selection_owner(display_.connection(), other, selection, XCB_CURRENT_TIME);
  display_.Sync();
  EXPECT_FALSE(ClaimScreenSelection("_RUVO_TEST_ROLE"));
  EXPECT_EQ(owner(), other);
  // The server clears the owner of a selection when the owning window is destroyed, which frees it
  // for the claim.
  display_.Destroy(other);
  EXPECT_TRUE(ClaimScreenSelection("_RUVO_TEST_ROLE"));
  const xcb_window_t ours = owner();
  EXPECT_NE(ours, 0u);
  EXPECT_NE(ours, other);
  EXPECT_TRUE(ClaimScreenSelection("_RUVO_TEST_ROLE"));
  EXPECT_EQ(owner(), ours);
}

}  // namespace
}  // namespace ruvo
