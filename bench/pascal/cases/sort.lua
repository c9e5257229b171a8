local N = 1000000
local a = {}
local seed = 42
for i = 0, N - 1 do
  seed = (seed * 1103515245 + 12345) % 2147483648
  a[i] = seed % 1000000
end
local function quicksort(lo, hi)
  while lo < hi do
    local p = a[(lo + hi) // 2]
    local i, j = lo, hi
    while i <= j do
      while a[i] < p do i = i + 1 end
      while a[j] > p do j = j - 1 end
      if i <= j then
        a[i], a[j] = a[j], a[i]
        i = i + 1
        j = j - 1
      end
    end
    if j - lo < hi - i then
      quicksort(lo, j)
      lo = i
    else
      quicksort(i, hi)
      hi = j
    end
  end
end
quicksort(0, N - 1)
local ok = true
for i = 1, N - 1 do
  if a[i - 1] > a[i] then ok = false end
end
print((ok and "TRUE" or "FALSE") .. " " .. a[0] .. " " .. a[N - 1])
