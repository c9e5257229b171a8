// A delivery round on the customer map: a red line through the customers'
// towns in the order the map lists them, the box of the area it covers
// shaded, and the first stop labelled. The line's points can be dragged;
// RouteChanged tells how long the round is after a change.
function RoundKilometres: Double;
var
  path: TPath;
  i: Integer;
begin
  Result := 0;
  if mapCustomers.Polylines.Count = 0 then Exit;
  path := mapCustomers.Polylines[0].Polyline.Path;
  for i := 1 to path.Count - 1 do
    Result := Result + mapCustomers.Distance(path[i - 1].Latitude, path[i - 1].Longitude,
      path[i].Latitude, path[i].Longitude) / 1000;
end;

procedure ShowRoundLength;
begin
  frmCustomerMap.Caption := Format('Customers on the map: a round of %.0f km', [RoundKilometres]);
end;

procedure ShowDeliveryRound(Sender: TObject; var Cancel: Boolean);
var
  line: TPolyline;
  area: TMapPolygon;
  i: Integer;
begin
  mapCustomers.ClearPolylines;
  mapCustomers.ClearPolygons;
  if mapCustomers.Markers.Count < 2 then
  begin
    ShowMessage('A round needs at least two customers with a town on the map.');
    Exit;
  end;
  line := mapCustomers.Polylines.Add.Polyline;
  line.Color := clRed;
  line.Width := 3;
  line.Editable := True;
  area := mapCustomers.Polygons.Add.Polygon;
  area.PolygonType := ptRectangle;
  area.BorderColor := clOlive;
  area.BackgroundColor := clYellow;
  area.BackgroundOpacity := 15;
  for i := 0 to mapCustomers.Markers.Count - 1 do
  begin
    line.Path.Add(mapCustomers.Markers[i].Latitude, mapCustomers.Markers[i].Longitude);
    area.Path.Add(mapCustomers.Markers[i].Latitude, mapCustomers.Markers[i].Longitude);
  end;
  mapCustomers.Markers[0].MapLabel.Text := 'Start';
  mapCustomers.CreateMapPolygon(area);
  mapCustomers.CreateMapPolyline(line);
  ShowRoundLength;
end;

procedure RouteChanged(Sender: TObject; IdPolyline: Integer);
begin
  ShowRoundLength;
end;
