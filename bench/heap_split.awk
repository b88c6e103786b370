# heap_split.awk: splits heaptrack's peak heap (a flame graph of peak costs,
# `heaptrack_print --print-flamegraph F --flamegraph-cost-type peak`: one
# stack a line, frames from main to the allocation joined by ";", the bytes
# last) into what the GL driver and the system libraries hold (SDL, EGL,
# Mesa, LLVM, libcurl and OpenSSL: the stack leaves the game's code into one
# of them) and what the
# game itself holds (its own allocations, and the libraries it uses for
# itself: the standard library, stb's decoders), and sums what was allocated
# under the renderer's draw calls and, of the game's, the atlas pages being
# read and decoded (their file and picture, held until their upload). Used by memory.sh and
# draw_frame.sh.
#   awk -f heap_split.awk FLAMEGRAPH   ->  "total driver game draw_calls pages" (bytes)
{
  n = $NF
  $NF = ""
  sub(/ +$/, "")
  total += n
  k = split($0, f, ";")
  last = 0
  for (i = 1; i <= k; i++)
    if (f[i] ~ /^(render|scene|platform|gb|audio|shell|menus|stage|promo|game)::|^main$|^\(anonymous namespace\)::/) last = i
  # The first frame below the game's that is not the standard library's
  # (std::call_once, std::function, pthread_once) says whose the block is.
  callee = ""
  for (i = last + 1; i <= k && callee == ""; i++)
    if (f[i] !~ /^(void )?(std|__gnu_cxx)::|^__pthread_once/) callee = f[i]
  if (callee ~ /^0x|^SDL_|egl|^gl[A-Z]|llvm|LLVM|_dl_|dlopen|^curl_|^OPENSSL_|^CRYPTO_/) driver += n
  else {
    game += n
    if ($0 ~ /Resources::(atlas_page|load_atlas_pages)|scene::decode_image|scene::decode_page_png|decode_page_tga|start_thread.*read_file/) pages += n
  }
  if ($0 ~ /SpriteBatch::flush/) draws += n
}
END { printf "%d %d %d %d %d\n", total, driver, game, draws, pages }
