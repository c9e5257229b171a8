// The page side of the map control. The program sends the whole state of the
// map (markers with their labels, polylines, polygons) with
// zentraMap.setState() and gives single commands (pan, zoom, information
// windows, map type); the page reports every user action as one console line
// "zentra-map:" + JSON, which the program reads.
var zentraMap = (function () {
  var map = null, tiles = null, tileUrl = '', tileWarned = false, settings = null;
  var markers = [], polylines = [], polygons = [], handles = [];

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

  function notice(text) {
    var box = document.getElementById('notice');
    box.textContent = text;
    box.style.display = 'block';
  }

  // Dragging, keyboard, wheel and double-click zoom switched on or off.
  function setOptions(options) {
    [[map.doubleClickZoom, !options.disableDoubleClickZoom], [map.dragging, options.draggable],
     [map.keyboard, options.keyboard], [map.scrollWheelZoom, options.scrollWheel]].forEach(function (pair) {
      if (pair[1]) pair[0].enable(); else pair[0].disable();
    });
  }

  // The tiles of a map type; without a tile server for it the road tiles
  // stay and a note says why.
  function setTiles(url, missingText) {
    if (!url) {
      notice(missingText);
      url = settings.roadTileUrl;
    }
    tileUrl = url;
    if (tiles) { tiles.setUrl(url); return; }
    tiles = L.tileLayer(url, { maxZoom: 19, attribution: settings.attribution }).addTo(map);
    tiles.on('tileerror', function () {
      if (tileWarned) return;
      tileWarned = true;
      notice(settings.noTilesText);
      send('tileError');
    });
  }

  function init(options) {
    settings = options;
    map = L.map('map', {}).setView([options.latitude, options.longitude], options.zoom);
    setOptions(options);
    setTiles(options.tileUrl, options.noTileServerText);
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

  function addMarker(item, index) {
    var options = { title: item.title, draggable: item.draggable }, picture = item.picture;
    if (picture)
      options.icon = L.icon({ iconUrl: picture.url, iconSize: [picture.width, picture.height],
                              iconAnchor: [picture.width / 2, picture.height / 2], className: 'map-picture' });
    var m = L.marker([item.lat, item.lng], options);
    if (picture) {
      // A click opens the picture at its zoomed size.
      var zoomed = document.createElement('img');
      zoomed.src = picture.url; zoomed.width = picture.zoomWidth; zoomed.height = picture.zoomHeight;
      m.bindPopup(zoomed, { maxWidth: picture.zoomWidth + 40 });
    }
    if (item.visible) m.addTo(map);
    if (item.iconClass && m.getElement()) m.getElement().classList.add(item.iconClass);
    if (item.label && item.label.text) {
      m.bindTooltip('', { permanent: true, direction: 'right', className: 'map-label',
                          offset: [item.label.offsetLeft, item.label.offsetTop] });
      m.setTooltipContent(document.createTextNode(item.label.text));
      var tip = m.getTooltip().getElement();
      if (tip) { tip.style.background = colour(item.label.color); tip.style.color = colour(item.label.fontColor); }
    }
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

  function pathOf(points) {
    return points.map(function (p) { return { lat: p.lat, lng: p.lng }; });
  }

  // An editable shape gets a small draggable handle on each point; moving
  // one reshapes the shape and reports its new points when the drag ends.
  function addHandles(shape, points, kind, index, reshape) {
    points.forEach(function (p, i) {
      var handle = L.marker(p, { draggable: true, keyboard: false,
        icon: L.divIcon({ className: 'map-handle', iconSize: [10, 10] }) }).addTo(map);
      handle.on('drag', function () {
        points[i] = handle.getLatLng();
        reshape(points);
      });
      handle.on('dragend', function () {
        points[i] = handle.getLatLng();
        reshape(points);
        send(kind + 'Changed', { index: index, path: pathOf(points) });
      });
      handles.push(handle);
    });
  }

  function makeShape(item, closed, points, style) {
    if (!closed) return L.polyline(points, style);
    if (item.polygonType === 1) return L.circle(points[0] || [0, 0], L.extend({ radius: item.radius }, style));
    if (item.polygonType === 2) return L.rectangle(L.latLngBounds(points.length ? points : [[0, 0]]), style);
    return L.polygon(points, style);
  }

  function addShape(item, index, closed) {
    var style = { color: colour(item.strokeColor), weight: item.strokeWidth, opacity: item.strokeOpacity };
    if (closed) { style.fillColor = colour(item.fillColor); style.fillOpacity = item.fillOpacity; }
    var points = item.path.map(function (p) { return L.latLng(p.lat, p.lng); });
    var shape = makeShape(item, closed, points, style);
    if (item.visible) shape.addTo(map);
    var kind = closed ? 'polygon' : 'polyline';
    if (item.editable && item.visible) {
      addHandles(shape, points, kind, index, function (moved) {
        if (shape.setLatLng) shape.setLatLng(moved[0]);
        else if (shape.setBounds) shape.setBounds(L.latLngBounds(moved));
        else shape.setLatLngs(moved);
      });
    }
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
    handles = clear(handles);
    state.markers.forEach(function (item, i) { markers.push(addMarker(item, i)); });
    state.polylines.forEach(function (item, i) { polylines.push(addShape(item, i, false)); });
    state.polygons.forEach(function (item, i) { polygons.push(addShape(item, i, true)); });
  }

  return {
    init: init,
    setState: setState,
    setOptions: setOptions,
    setTiles: setTiles,
    tileUrl: function () { return tileUrl; },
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
    labelTexts: function () {
      return markers.map(function (m) { return m.getTooltip() ? m.getTooltip().getElement().textContent : ''; });
    },
    shapeCounts: function () { return [polylines.length, polygons.length, handles.length]; },
    noticeShown: function () { return document.getElementById('notice').style.display === 'block'; }
  };
})();
