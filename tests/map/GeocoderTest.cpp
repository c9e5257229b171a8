// Geocoding through a service of the Nominatim kind, played by a server on
// 127.0.0.1: positions and addresses read from its answers, its refusals
// told apart, and a failed look-up adding no marker.
#include "controls/TdbMap.h"
#include "lang/uLang.h"
#include "platform/map/Geocoder.h"
#include "platform/vcl/Dialogs.h"
#include "scriptlib/LoopbackServer.h"
#include "scriptlib/ScriptLibTestApp.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

using map::GeocodeStatus;

// Answers every request with one HTTP status and body, remembering the request lines.
class Service {
public:
    Service(int status, std::string body)
        : server_([this, status, body](Connection& c) {
              std::string head;
              if (!c.readUntil("\r\n\r\n", head))
                  return;
              {
                  std::lock_guard lock(mutex_);
                  requests_.push_back(head.substr(0, head.find("\r\n")));
              }
              c.write("HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: "
                      + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
          })
    {
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/geo/").arg(server_.port()); }
    std::string lastRequest()
    {
        std::lock_guard lock(mutex_);
        return requests_.empty() ? std::string() : requests_.back();
    }

private:
    std::mutex mutex_;
    std::vector<std::string> requests_;
    LoopbackServer server_;
};

class Geocoding : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }
};

TEST_F(Geocoding, AnAddressBecomesAPositionAndAPositionAnAddress)
{
    Service service(200, R"([{"lat":"52.5170365","lon":"13.3888599","display_name":"Berlin, Deutschland",
                             "address":{"road":"Unter den Linden","house_number":"1","city":"Berlin",
                                        "postcode":"10117","state":"Berlin","country":"Deutschland","country_code":"de"}}])");
    const map::Geocoder geocoder(service.url());
    const map::GeocodeResult found = geocoder.geocode(QStringLiteral("Unter den Linden 1 & Co, Berlin"));
    ASSERT_EQ(found.status, GeocodeStatus::Ok) << found.error.toStdString();
    EXPECT_DOUBLE_EQ(found.latitude, 52.5170365);
    EXPECT_DOUBLE_EQ(found.longitude, 13.3888599);
    EXPECT_EQ(found.formattedAddress, QStringLiteral("Berlin, Deutschland"));
    EXPECT_EQ(found.street + found.houseNumber + found.city + found.postalCode + found.countryCode,
              QStringLiteral("Unter den Linden1Berlin10117DE"));
    // The whole address travels as one value, its "&" included.
    EXPECT_NE(service.lastRequest().find("GET /geo/search?"), std::string::npos) << service.lastRequest();
    EXPECT_NE(service.lastRequest().find("q=Unter%20den%20Linden%201%20%26%20Co%2C%20Berlin"), std::string::npos)
        << service.lastRequest();

    Service reverseService(200, R"({"lat":"48.1","lon":"11.5","display_name":"Marienplatz, München",
                                    "address":{"pedestrian":"Marienplatz","town":"München","country":"Deutschland"}})");
    const map::GeocodeResult place = map::Geocoder(reverseService.url()).reverse(48.1, 11.5);
    ASSERT_EQ(place.status, GeocodeStatus::Ok) << place.error.toStdString();
    EXPECT_EQ(place.street + QLatin1Char('|') + place.city, QStringLiteral("Marienplatz|München"));
    EXPECT_NE(reverseService.lastRequest().find("/geo/reverse?"), std::string::npos);
    EXPECT_NE(reverseService.lastRequest().find("lat=48.1000000&lon=11.5000000"), std::string::npos);
}

TEST_F(Geocoding, RefusalsAndBrokenAnswersAreToldApart)
{
    const struct {
        int status;
        const char* body;
        GeocodeStatus expected;
    } cases[] = {
        {200, "[]", GeocodeStatus::ZeroResults},
        {200, R"({"error":"Unable to geocode"})", GeocodeStatus::ZeroResults},
        {429, "{}", GeocodeStatus::OverQueryLimit},
        {403, "{}", GeocodeStatus::RequestDenied},
        {400, "{}", GeocodeStatus::InvalidRequest},
        {500, "{}", GeocodeStatus::OtherProblem},
        {200, "<html>not json</html>", GeocodeStatus::OtherProblem},
        {200, R"([{"lat":"123","lon":"5"}])", GeocodeStatus::OtherProblem},
    };
    for (const auto& c : cases) {
        Service service(c.status, c.body);
        EXPECT_EQ(map::Geocoder(service.url()).geocode(QStringLiteral("x")).status, c.expected) << c.status << " " << c.body;
    }
    const QString nobody = QStringLiteral("http://127.0.0.1:%1").arg(unusedPort());
    EXPECT_EQ(map::Geocoder(nobody).geocode(QStringLiteral("x")).status, GeocodeStatus::OtherProblem);
    EXPECT_EQ(map::Geocoder(nobody).reverse(95, 0).status, GeocodeStatus::InvalidRequest);
    EXPECT_EQ(map::Geocoder(nobody).geocode(QStringLiteral("  ")).status, GeocodeStatus::InvalidRequest);
}

TEST_F(Geocoding, SetMarkerAtAddressUsesTheProjectsService)
{
    zentra::FillLangTexts(false);
    QStringList shown;
    vcl::setMessageInterceptor([&shown](const vcl::MessageRequest& request) {
        shown << request.text;
        return vcl::MsgResult::Ok;
    });
    const QString before = map::defaultGeocoderUrl();
    zentra::controls::TdbMap map(nullptr);

    Service empty(200, "[]");
    map::setDefaultGeocoderUrl(empty.url());
    map.AddMarker(1, 1, -1, QString());
    EXPECT_FALSE(map.SetMarkerAtAddress(QStringLiteral("Nowhere")));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Problem with the geocoding of the address.")});
    EXPECT_EQ(map.MarkerCount(), 1);

    Service found(200, R"([{"lat":"40.5","lon":"-3.25"}])");
    map::setDefaultGeocoderUrl(found.url());
    EXPECT_TRUE(map.SetMarkerAtAddress(QStringLiteral("Madrid")));
    ASSERT_EQ(map.MarkerCount(), 1); // single-marker mode replaces the marker
    EXPECT_EQ(map.Model().marker(0).latitude, 40.5);
    EXPECT_EQ(map.Model().centre().longitude, -3.25);

    map::setDefaultGeocoderUrl(before);
    vcl::setMessageInterceptor({});
}

} // namespace
