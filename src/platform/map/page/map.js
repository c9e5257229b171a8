// The page side of the map control. The program sends the whole state of the
// map (markers, shapes, labels) with zentraMap.setState() and gives single
// commands (pan, zoom, information windows); the page reports every user
// action as one console line "zentra-map:" + JSON, which the program reads.
var zentraMap = (function () {
  var map = null, tiles = null, tileWarned = false;
  var markers = [], polylines = [], polygons = [], labels = [];

  function send(event, data) {
    data = data || {};
    data.event = event;
    console.log('zentra-map:' + JSON.stringify(data));
  }

  function colour(tcolor) {
    // TColor integers are 0x00BBGGRR.
    var r = tcolor & 255, g = (tcolor >> 8) & 255, b = (tcolor >> 16) & 255;
    return 'rgb(' + r + ',' + g + ',' + b + ')';
  }

  function where(e) {
    var p = map.latLngToContainerPoint(e.latlng);
    return { lat: e.latlng.lat, lng: e.latlng.lng, x: Math.round(p.x), y: Math.round(p.y) };
  }

  function withButton(e, button) {
    var w = where(e);
    w.button = button;
    return w;
  }

  function init(options) {
    map = L.map('map', {
      doubleClickZoom: !options.disableDoubleClickZoom,
      dragging: options.draggable,
      keyboard: options.keyboard,
      scrollWheelZoom: options.scrollWheel
    }).setView([options.latitude, options.longitude], options.zoom);
    tiles = L.tileLayer(options.tileUrl, { maxZoom: 19, attribution: options.attribution }).addTo(map);
    tiles.on('tileerror', function () {
      if (tileWarned) return;
      tileWarned = true;
      var notice = document.getElementById('notice');
      notice.textContent = options.noTilesText;
      notice.style.display = 'block';
      send('tileError');
    });
    map.on('click', function (e) { send('mapClick', withButton(e, 0)); });
    map.on('contextmenu', function (e) { send('mapClick', withButton(e, 1)); });
    map.on('dblclick', function (e) { send('mapDblClick', where(e)); });
    map.on('mouseover', function (e) { send('mapMouseEnter', where(e)); });
    map.on('mouseout', function (e) { send('mapMouseExit', where(e)); });
    map.on('mousemove', function (e) { send('mapMouseMove', where(e)); });
    function centre(name) {
      return function () {
        var c = map.getCenter(), p = map.latLngToContainerPoint(c);
        send(name, { lat: c.lat, lng: c.lng, x: Math.round(p.x), y: Math.round(p.y), zoom: map.getZoom() });
      };
    }
    map.on('movestart', centre('mapMoveStart'));
    map.on('move', centre('mapMove'));
    map.on('moveend', centre('mapMoveEnd'));
    map.on('zoomend', function () { send('mapZoomChange', { zoom: map.getZoom() }); });
    send('loaded');
  }

  function markerData(index, e) {
    var m = markers[index], p = m.getLatLng();
    return { index: index, title: m.options.title || '', lat: p.lat, lng: p.lng, button: e && e.type === 'contextmenu' ? 1 : 0 };
  }

  function addMarker(spec, index) {
    var m = L.marker([spec.lat, spec.lng], { title: spec.title, draggable: spec.draggable });
    if (spec.visible) m.addTo(map);
    m.on('click contextmenu', function (e) { L.DomEvent.stop(e); send('markerClick', markerData(index, e)); });
    m.on('dblclick', function (e) { L.DomEvent.stop(e); send('markerDblClick', markerData(index)); });
    m.on('dragstart', function () { send('markerDragStart', markerData(index)); });
    m.on('drag', function () { send('markerDrag', markerData(index)); });
    m.on('dragend', function () { send('markerDragEnd', markerData(index)); });
    m.on('mousedown', function () { send('markerMouseDown', markerData(index)); });
    m.on('mouseup', function () { send('markerMouseUp', markerData(index)); });
    m.on('mouseover', function () { send('markerMouseEnter', markerData(index)); });
    m.on('mouseout', function () { send('markerMouseExit', markerData(index)); });
    m.on('popupclose', function () { send('markerInfoWindowClose', { index: index }); });
    return m;
  }

  function addShape(spec, index, closed) {
    var style = { color: colour(spec.strokeColor), weight: spec.strokeWidth, opacity: spec.strokeOpacity };
    if (closed) { style.fillColor = colour(spec.fillColor); style.fillOpacity = spec.fillOpacity; }
    var points = spec.path.map(function (p) { return [p.lat, p.lng]; });
    var shape = closed ? L.polygon(points, style) : L.polyline(points, style);
    if (spec.visible) shape.addTo(map);
    var kind = closed ? 'polygon' : 'polyline';
    var names = { click: 'Click', dblclick: 'DblClick', mousedown: 'MouseDown', mouseup: 'MouseUp',
                  mouseover: 'MouseEnter', mouseout: 'MouseExit', contextmenu: 'Click' };
    Object.keys(names).forEach(function (type) {
      shape.on(type, function (e) {
        L.DomEvent.stop(e);
        send(kind + names[type], { index: index, button: type === 'contextmenu' ? 1 : 0 });
      });
    });
    return shape;
  }

  function clear(list) {
    list.forEach(function (layer) { map.removeLayer(layer); });
    return [];
  }

  function setState(state) {
    markers = clear(markers);
    polylines = clear(polylines);
    polygons = clear(polygons);
    labels = clear(labels);
    state.markers.forEach(function (spec, i) { markers.push(addMarker(spec, i)); });
    state.polylines.forEach(function (spec, i) { polylines.push(addShape(spec, i, false)); });
    state.polygons.forEach(function (spec, i) { polygons.push(addShape(spec, i, true)); });
    state.labels.forEach(function (spec) {
      var icon = L.divIcon({ className: 'map-label', html: '', iconSize: null,
                             iconAnchor: [-spec.offsetLeft, -spec.offsetTop] });
      var label = L.marker([spec.lat, spec.lng], { icon: icon, interactive: false }).addTo(map);
      label.getElement().textContent = spec.text;
      labels.push(label);
    });
  }

  return {
    init: init,
    setState: setState,
    panTo: function (lat, lng) { map.panTo([lat, lng]); },
    fitBounds: function (s, w, n, e) { map.fitBounds([[s, w], [n, e]], { padding: [20, 20] }); },
    setZoom: function (zoom) { map.setZoom(zoom); },
    zoom: function () { return map.getZoom(); },
    panBy: function (x, y) { map.panBy([x, y]); },
    openInfoWindow: function (index, html) {
      if (!markers[index]) return false;
      markers[index].unbindPopup().bindPopup(html).openPopup();
      return true;
    },
    closeInfoWindow: function (index) {
      if (!markers[index]) return false;
      markers[index].closePopup();
      return true;
    },
    closeAllInfoWindows: function () { map.closePopup(); },
    toPoint: function (lat, lng) { var p = map.latLngToContainerPoint([lat, lng]); return [Math.round(p.x), Math.round(p.y)]; },
    toLatLng: function (x, y) { var p = map.containerPointToLatLng([x, y]); return [p.lat, p.lng]; },
    markerCount: function () { return markers.length; },
    markerTitles: function () { return markers.map(function (m) { return m.options.title || ''; }); },
    noticeShown: function () { return document.getElementById('notice').style.display === 'block'; }
  };
})();
