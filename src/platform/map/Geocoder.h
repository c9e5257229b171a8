#pragma once
// Turns an address into a position and a position into an address through a
// web geocoding service that speaks the Nominatim protocol
// ("<base>/search?format=json&q=..." and "<base>/reverse?format=json&lat=..&lon=..").
// Requests wait for the answer with a time limit.
#include <QString>

namespace map {

// Outcomes in the order scripts know them.
enum class GeocodeStatus { Ok, ZeroResults, OverQueryLimit, RequestDenied, InvalidRequest, OtherProblem };

struct GeocodeResult {
    GeocodeStatus status = GeocodeStatus::OtherProblem;
    double latitude = 0;
    double longitude = 0;
    QString formattedAddress;
    QString street;
    QString houseNumber;
    QString city;
    QString postalCode;
    QString region;
    QString country;
    QString countryCode;
    QString error; // the service's or the network's words when status is not Ok
};

// The service every map and geocoder of the process uses unless told
// otherwise; the project's settings may replace it.
QString defaultGeocoderUrl();
void setDefaultGeocoderUrl(const QString& url);

class Geocoder {
public:
    explicit Geocoder(QString serviceUrl = defaultGeocoderUrl(), int timeoutMs = 15000);
    GeocodeResult geocode(const QString& address) const;
    GeocodeResult reverse(double latitude, double longitude) const;

private:
    QString serviceUrl_;
    int timeoutMs_;
};

} // namespace map
