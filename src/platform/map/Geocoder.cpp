#include "platform/map/Geocoder.h"

#include "platform/map/MapModel.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace map {

namespace {

QString& geocoderUrl()
{
    static QString url = QStringLiteral("https://nominatim.openstreetmap.org");
    return url;
}

struct Answer {
    int httpStatus = 0;
    QByteArray body;
    QString error;
};

GeocodeResult failure(GeocodeStatus status, const QString& error)
{
    GeocodeResult result;
    result.status = status;
    result.error = error;
    return result;
}

Answer fetch(const QUrl& url, int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // The public service asks every client to name itself.
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Zentra map geocoder"));
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    Answer answer;
    if (!reply->isFinished()) {
        reply->abort();
        answer.error = QStringLiteral("The geocoding service did not answer in time.");
    } else {
        answer.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        if (reply->error() != QNetworkReply::NoError)
            answer.error = reply->errorString();
    }
    delete reply;
    return answer;
}

GeocodeStatus statusOfHttp(int status)
{
    switch (status) {
    case 400: return GeocodeStatus::InvalidRequest;
    case 401:
    case 403: return GeocodeStatus::RequestDenied;
    case 429: return GeocodeStatus::OverQueryLimit;
    default: return GeocodeStatus::OtherProblem;
    }
}

// Reads the place of one answer object; false when it has no usable position.
bool readPlace(const QJsonObject& place, GeocodeResult& result)
{
    bool latOk = false;
    bool lonOk = false;
    result.latitude = place.value(QLatin1String("lat")).toVariant().toString().toDouble(&latOk);
    result.longitude = place.value(QLatin1String("lon")).toVariant().toString().toDouble(&lonOk);
    if (!latOk || !lonOk || !validPosition(result.latitude, result.longitude))
        return false;
    result.formattedAddress = place.value(QLatin1String("display_name")).toString();
    const QJsonObject address = place.value(QLatin1String("address")).toObject();
    const auto first = [&address](std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            if (address.contains(QLatin1String(key)))
                return address.value(QLatin1String(key)).toString();
        return QString();
    };
    result.street = first({"road", "pedestrian", "street"});
    result.houseNumber = first({"house_number"});
    result.city = first({"city", "town", "village", "hamlet"});
    result.postalCode = first({"postcode"});
    result.region = first({"state", "region"});
    result.country = first({"country"});
    result.countryCode = first({"country_code"}).toUpper();
    return true;
}

using QueryItems = QList<QPair<QString, QString>>;

// Every value is percent-encoded whole, so "&", "=", "+" and "#" in an address stay part of it.
QString queryText(const QueryItems& items)
{
    QStringList parts;
    for (const auto& [key, value] : items)
        parts << key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    return parts.join(QLatin1Char('&'));
}

GeocodeResult request(const QString& base, const QString& path, const QueryItems& query, int timeoutMs)
{
    GeocodeResult result;
    QUrl url(base.endsWith(QLatin1Char('/')) ? base.chopped(1) + path : base + path);
    if (!url.isValid() || url.scheme().isEmpty())
        return failure(GeocodeStatus::InvalidRequest, QStringLiteral("The geocoding service address is not valid: ") + base);
    url.setQuery(queryText(query), QUrl::StrictMode);
    const Answer answer = fetch(url, timeoutMs);
    if (!answer.error.isEmpty() || answer.httpStatus != 200) {
        result.status = statusOfHttp(answer.httpStatus);
        result.error = answer.error.isEmpty() ? QStringLiteral("HTTP %1").arg(answer.httpStatus) : answer.error;
        return result;
    }
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    QJsonObject place;
    if (document.isArray()) {
        const QJsonArray places = document.array();
        if (places.isEmpty()) {
            result.status = GeocodeStatus::ZeroResults;
            return result;
        }
        place = places.first().toObject();
    } else if (document.isObject()) {
        place = document.object();
        if (place.contains(QLatin1String("error"))) {
            result.status = GeocodeStatus::ZeroResults;
            result.error = place.value(QLatin1String("error")).toString();
            return result;
        }
    } else {
        result.error = QStringLiteral("The geocoding service gave an answer that is not JSON.");
        return result;
    }
    if (!readPlace(place, result)) {
        result.status = GeocodeStatus::OtherProblem;
        result.error = QStringLiteral("The geocoding service gave no usable position.");
        return result;
    }
    result.status = GeocodeStatus::Ok;
    return result;
}

} // namespace

QString defaultGeocoderUrl() { return geocoderUrl(); }

void setDefaultGeocoderUrl(const QString& url)
{
    if (!url.trimmed().isEmpty())
        geocoderUrl() = url.trimmed();
}

Geocoder::Geocoder(QString serviceUrl, int timeoutMs) : serviceUrl_(std::move(serviceUrl)), timeoutMs_(timeoutMs) {}

GeocodeResult Geocoder::geocode(const QString& address) const
{
    if (address.trimmed().isEmpty())
        return failure(GeocodeStatus::InvalidRequest, QStringLiteral("No address to look up."));
    const QueryItems query{{QStringLiteral("format"), QStringLiteral("json")},
                           {QStringLiteral("limit"), QStringLiteral("1")},
                           {QStringLiteral("addressdetails"), QStringLiteral("1")},
                           {QStringLiteral("q"), address.trimmed()}};
    return request(serviceUrl_, QStringLiteral("/search"), query, timeoutMs_);
}

GeocodeResult Geocoder::reverse(double latitude, double longitude) const
{
    if (!validPosition(latitude, longitude))
        return failure(GeocodeStatus::InvalidRequest, QStringLiteral("The position is outside the map."));
    const QueryItems query{{QStringLiteral("format"), QStringLiteral("json")},
                           {QStringLiteral("addressdetails"), QStringLiteral("1")},
                           {QStringLiteral("lat"), QString::number(latitude, 'f', 7)},
                           {QStringLiteral("lon"), QString::number(longitude, 'f', 7)}};
    return request(serviceUrl_, QStringLiteral("/reverse"), query, timeoutMs_);
}

} // namespace map
