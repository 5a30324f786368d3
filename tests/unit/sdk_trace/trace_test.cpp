/*
 * Tests the trace loggers and TraceLoggingTransport. NewLogger picks a destination from a setting:
 * discard, standard error, or a file that is opened lazily and falls back to standard error.
 * TraceLoggingTransport passes each request to an inner transport and writes a masked request
 * record and, on success, a response record to the printer installed by SetTraceLogger. Capture
 * stands in for that printer, and an injected clock makes the timestamps and elapsed times fixed.
 * Canned plays the inner transport, and a script server covers a real exchange.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sdk/terminal/color.hpp"
#include "sdk/trace/trace.hpp"
#include "sdk/trace/trace_transport.hpp"
#include "transport/script_server.hpp"

namespace qv::sdk::trace {
namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "qv-trace-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place and creates the directory, giving each
    // test its own folder that the destructor removes with everything in it.
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string File(const std::string& name) const { return (fs::path(path_) / name).string(); }

 private:
  std::string path_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Capture : public Printer {
 public:
  // Each record is followed by '|', so the tests can see where one Write ends and the next begins.
  void Write(std::string_view record) override { out += std::string(record) + "|"; }
  std::string out;
};

TEST(NewLoggerTest, SettingChoosesDestination) {
  // An empty setting and 'false' in any letter case both discard; 'TRUE' in any case writes to
  // standard error, with Printf adding the line break.
  EXPECT_TRUE(NewLogger("")->Discards());
  EXPECT_TRUE(NewLogger("FaLsE")->Discards());

  ::testing::internal::CaptureStderr();
  NewLogger("TRUE")->Printf("to %s", {"stderr"});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to stderr\n");
}

TEST(NewLoggerTest, FilePathKeepsCaseAndAppends) {
  TempDir dir;
  std::string path = dir.File("Trace.LOG");
  NewLogger(path)->Println({"first", 1, true});
  NewLogger(path)->Print({"a", 1, 2, "b"});
  // The second logger appends rather than truncates. Println puts blanks between all arguments;
  // Print puts one only between two adjacent non-strings, so "a",1,2,"b" gives "a1 2b".
  EXPECT_EQ(ReadAll(path), "first 1 true\na1 2b\n");
  // The file is created readable and writable by its owner only.
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(NewLoggerTest, UnopenableFileFallsBackToStderr) {
  TempDir dir;
  std::string path = dir.File("missing/trace.log");
  ::testing::internal::CaptureStderr();
  auto logger = NewFileLogger(path);
  logger->Println({"still traced"});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "An error occurred when creating log file '" + path +
                                                          "':\nopen " + path +
                                                          ": no such file or directory\n\nstill traced\n");
  // Closing a logger whose file never opened still succeeds.
  EXPECT_TRUE(logger->Close().has_value());
}

// A link planted where the trace file goes is not followed: the file it points at stays
// as it was and the trace goes to standard error.
TEST(NewLoggerTest, SymbolicLinkIsNotFollowed) {
  TempDir dir;
  std::string victim = dir.File("victim"), path = dir.File("trace.log");
  std::ofstream(victim) << "keep\n";
  fs::create_symlink(victim, path);
  ::testing::internal::CaptureStderr();
  NewFileLogger(path)->Println({"traced"});
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadAll(victim), "keep\n");
  EXPECT_TRUE(err.starts_with("An error occurred when creating log file '" + path + "':\nopen " + path + ": ")) << err;
  EXPECT_TRUE(err.ends_with("\n\ntraced\n")) << err;
}

TEST(NewLoggerTest, FileIsOpenedAtTheFirstRecord) {
  TempDir dir;
  std::string path = dir.File("trace.log");
  auto logger = NewLogger(path);
  // Making the logger creates nothing; the file appears with the first record.
  EXPECT_FALSE(fs::exists(path));
  logger->Println({"now"});
  EXPECT_EQ(ReadAll(path), "now\n");
}

TEST(NewLoggerTest, ServerTextIsNeverAFormat) {
  Capture c;
  // The server text arrives as an argument, so its % signs are printed as they are.
  c.Printf("%s", {"100%d done %s"});
  EXPECT_EQ(c.out, "100%d done %s|");
}

// An inner transport that answers with a fixed response, or fails.
class Canned : public http::Transport {
 public:
  // Keeps the request it was given for the tests to inspect, then either fails with a dial error
  // naming the request's method and URL or returns the canned response.
  Result<http::Response> RoundTrip(const http::Request& req) override {
    seen = req;
    if (fail) {
      http::TransportError e;
      e.kind = http::TransportError::Kind::kDial;
      e.method = req.method;
      e.url = req.url;
      e.reason = "connection refused";
      return Fail(e);
    }
    return resp;
  }
  http::Request seen;
  http::Response resp;
  bool fail = false;
};

class TraceTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With TZ set to UTC and applied by tzset, the stamps print as 2023-11-14T22:13:20Z and
    // 22:13:21Z no matter where the test runs.
    setenv("TZ", "UTC", 1);
    tzset();
    terminal::SetColorsOff(true);
    capture = std::make_shared<Capture>();
    SetTraceLogger(capture);
    inner = std::make_shared<Canned>();
    inner->resp.status_code = 200;
    inner->resp.status_text = "OK";
    inner->resp.protocol = "HTTP/1.1";
    inner->resp.headers = {{"Content-Type", "application/json"}};
    inner->resp.body = R"({"access_token":"a","token_type":"Bearer"})";
    // The request is stamped at 1700000000 s, the response 1.4996 s later.
    times = {DateTime{1700000000, 0, 0, true}, DateTime{1700000001, 499600000, 0, true}};
    tracer = std::make_shared<TraceLoggingTransport>(inner, Stamps());
  }
  // The times of `times`, one a call; the last one stays.
  TraceLoggingTransport::Clock Stamps() {
    // Each call returns the oldest stamp and drops it unless it is the last, so calls after the
    // second keep returning the last stamp. The lambda holds `this`, so it must not outlive the
    // fixture.
    return [this] {
      DateTime t = times.front();
      if (times.size() > 1) times.erase(times.begin());
      return t;
    };
  }
  void TearDown() override { SetTraceLogger(nullptr); }

  std::shared_ptr<Capture> capture;
  std::shared_ptr<Canned> inner;
  std::vector<DateTime> times;
  std::shared_ptr<TraceLoggingTransport> tracer;
};

TEST_F(TraceTransportTest, WritesMaskedRequestAndResponse) {
  http::Request req;
  req.method = "POST";
  req.url = "https://iam.example.test/identity/token?x=1";
  req.headers = {{"Authorization", "Basic Y2M6Y2M="}, {"Content-Type", "application/x-www-form-urlencoded"}};
  req.body = "grant_type=refresh_token&refresh_token=r1&response_type=cloud_iam";
  auto resp = tracer->RoundTrip(req);
  ASSERT_TRUE(resp.has_value());
  EXPECT_EQ(resp->body, inner->resp.body);  // the caller still gets the body
  EXPECT_EQ(inner->seen.body, req.body);
  // The request line keeps only the path and query; Host and Content-Length come before the given
  // headers. 65 is the length of the form body: 24 + 1 + 16 + 1 + 23. Elapsed is 1.4996 s rounded
  // to 1500 ms, while the response stamp drops the fraction. Masking touches only the dump, never
  // the body sent or returned.
  EXPECT_EQ(capture->out,
            "\nREQUEST: [2023-11-14T22:13:20Z]\n"
            "POST /identity/token?x=1 HTTP/1.1\r\nHost: iam.example.test\r\nContent-Length: 65\r\n"
            "Authorization: [PRIVATE DATA HIDDEN]\n"
            "Content-Type: application/x-www-form-urlencoded\r\n\r\n"
            "grant_type=refresh_token&refresh_token=[PRIVATE DATA HIDDEN]&response_type=cloud_iam\n|"
            "\nRESPONSE: [2023-11-14T22:13:21Z] Elapsed: 1500ms\n"
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n"
            "{\"access_token\":\"[PRIVATE DATA HIDDEN]\",\"token_type\":\"Bearer\"}\n|");
}

// Over the real transport the response dump shows the reply as the server sent it: its
// reason phrase, and its headers in their order under their canonical names.
TEST_F(TraceTransportTest, DumpsTheReplyOfARealExchange) {
  testkit::ScriptServer server(testkit::ScriptServer::Always(
      "HTTP/1.1 201 Created\r\ncontent-type: application/json\r\nx-request-id: r1\r\nContent-Length: 2\r\n\r\n{}"));
  TraceLoggingTransport real(http::NewTransport(), Stamps());
  http::Request req;
  req.method = "POST";
  req.url = server.Url("/v1/vpcs");
  req.headers = {{"Authorization", "Bearer secret"}};
  req.body = "{}";
  auto resp = real.RoundTrip(req);
  ASSERT_TRUE(resp.has_value()) << resp.error().Message();
  // The lowercase header names from the server appear as Content-Type and X-Request-Id, in the
  // order received, and the reason phrase 'Created' is kept.
  EXPECT_EQ(capture->out, "\nREQUEST: [2023-11-14T22:13:20Z]\nPOST /v1/vpcs HTTP/1.1\r\nHost: 127.0.0.1:" +
                              std::to_string(server.Port()) +
                              "\r\nContent-Length: 2\r\nAuthorization: [PRIVATE DATA HIDDEN]\n\r\n{}\n|"
                              "\nRESPONSE: [2023-11-14T22:13:21Z] Elapsed: 1500ms\n"
                              "HTTP/1.1 201 Created\r\nContent-Type: application/json\r\nX-Request-Id: r1\r\n"
                              "Content-Length: 2\r\n\r\n{}\n|");
}

TEST_F(TraceTransportTest, FailedSendHasNoResponseDump) {
  inner->fail = true;
  http::Request req;
  req.url = "http://127.0.0.1:1/v1/vpcs";
  auto resp = tracer->RoundTrip(req);
  ASSERT_FALSE(resp.has_value());
  // A failed send still leaves its request record, but no response record follows.
  EXPECT_EQ(resp.error().Message(), "Get \"http://127.0.0.1:1/v1/vpcs\": connection refused");
  EXPECT_NE(capture->out.find("REQUEST:"), std::string::npos);
  EXPECT_EQ(capture->out.find("RESPONSE:"), std::string::npos);
}

TEST_F(TraceTransportTest, MultipartAndBinaryBodiesAreHidden) {
  http::Request req;
  req.method = "PUT";
  req.url = "https://h.test/upload";
  req.headers = {{"Content-Type", "multipart/form-data; boundary=b"}};
  req.body = "--b\r\nsecret bytes\r\n--b--\r\n";
  inner->resp.headers = {{"Content-Type", "application/octet-stream"}};
  inner->resp.body = "binary";
  ASSERT_TRUE(tracer->RoundTrip(req).has_value());
  EXPECT_EQ(capture->out.find("secret bytes"), std::string::npos);
  EXPECT_EQ(capture->out.find("binary"), std::string::npos);
  // 26 is the length of the multipart body: 3 + 2 + 12 + 2 + 5 + 2. The header record ends with an
  // empty body, and the marker follows as a record of its own.
  EXPECT_NE(capture->out.find("Content-Length: 26\r\nContent-Type: multipart/form-data; boundary=b\r\n\r\n\n|"
                              "[MULTIPART/FORM-DATA CONTENT HIDDEN]\n|"),
            std::string::npos);
  EXPECT_NE(capture->out.find("\r\n\r\n\n|[SKIP BINARY OCTET-STREAM CONTENT]\n|"), std::string::npos);
}

TEST_F(TraceTransportTest, UnparsableURLIsReportedAndStillSent) {
  http::Request req;
  req.url = "no host here";
  ASSERT_TRUE(tracer->RoundTrip(req).has_value());
  // The dumping error is the first record, yet the request still reaches the inner transport and
  // its response is dumped.
  EXPECT_EQ(capture->out.rfind("An error occurred while dumping request:\n", 0), 0u) << capture->out;
  EXPECT_NE(capture->out.find("RESPONSE:"), std::string::npos);
}

}  // namespace
}  // namespace qv::sdk::trace
